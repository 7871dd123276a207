#pragma once

#include "platform/AutostartEntry.h"
#include "settings/ShortcutStatus.h"

#include <QWidget>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace nimbral {

class NoteStore;
class Prefs;
class UserDefaults;

// The settings popover's content: every change of the look, text size and reading speed goes to
// the preferences at once; sync, start at login and the global shortcuts are shown and switched
// here. Made afresh each time it opens, so sync and start at login are read anew then.
class SettingsPanel : public QWidget {
    Q_OBJECT

public:
    SettingsPanel(Prefs& prefs, NoteStore& store, UserDefaults& defaults, AutostartEntry autostart,
                  QWidget* parent = nullptr);

    void setShortcutStatus(const ShortcutStatus& status);

    bool iCloudSync() const { return m_iCloudSync; }
    const std::optional<QString>& syncProblem() const { return m_syncProblem; }
    bool openAtLogin() const { return m_openAtLogin; }

    // A slider's value as a whole percentage: times 100, truncated, then "%".
    static QString percentText(double value);
    static QString fontSizeText(double size);

private:
    void buildLook(QVBoxLayout* column);
    void buildSpeech(QVBoxLayout* column);
    void buildSync(QVBoxLayout* column);
    void buildLogin(QVBoxLayout* column);
    void buildToggles(QVBoxLayout* column);
    void fillShortcuts();

    template <class Changed>
    void addSlider(QVBoxLayout* column, const QString& title, const QString& name, double min, double max,
                   double (Prefs::*get)() const, void (Prefs::*set)(double), Changed changed);
    QCheckBox* addToggle(QVBoxLayout* column, const QString& title, const QString& explanation,
                         const QString& name);
    template <class Changed>
    void addBoundToggle(QVBoxLayout* column, const QString& title, const QString& explanation,
                        const QString& name, bool (Prefs::*get)() const, void (Prefs::*set)(bool),
                        Changed changed);
    QLabel* addProblem(QVBoxLayout* column, const QString& name);

    void switchSync(bool on);
    void switchOpenAtLogin(bool on);

    Prefs& m_prefs;
    NoteStore& m_store;
    AutostartEntry m_autostart;
    bool m_iCloudSync;
    std::optional<QString> m_syncProblem;
    bool m_openAtLogin;
    ShortcutStatus m_shortcuts;

    QCheckBox* m_syncToggle = nullptr;
    QLabel* m_syncProblemLabel = nullptr;
    QCheckBox* m_loginToggle = nullptr;
    QLabel* m_loginProblemLabel = nullptr;
    QWidget* m_shortcutHost = nullptr;
    QWidget* m_shortcutList = nullptr;
};

} // namespace nimbral
