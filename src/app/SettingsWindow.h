#pragma once

#include "platform/AutostartEntry.h"
#include "settings/SettingsPanel.h"
#include "settings/ShortcutStatus.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace nimbral {

class NoteStore;
class Prefs;
class UserDefaults;

// The one settings window over the main window. Opening it while it is open brings it to the
// front; otherwise its panel is made afresh, so sync and start at login are read anew.
class SettingsWindow : public QObject {
    Q_OBJECT
public:
    using ShortcutSource = std::function<ShortcutStatus()>;

    SettingsWindow(Prefs& prefs, NoteStore& store, UserDefaults& defaults, AutostartEntry autostart,
                   ShortcutSource shortcuts, QWidget* over);
    ~SettingsWindow() override;

    void open();
    // The panel of the open window, or null.
    SettingsPanel* panel() const { return m_panel; }
    // Shows the shortcuts' state again, for when a registration settled after the window opened.
    void refreshShortcuts();

private:
    QWidget* lookSource() const;

    Prefs& m_prefs;
    NoteStore& m_store;
    UserDefaults& m_defaults;
    AutostartEntry m_autostart;
    ShortcutSource m_shortcuts;
    QPointer<QWidget> m_over;
    QPointer<SettingsPanel> m_panel;
};

} // namespace nimbral
