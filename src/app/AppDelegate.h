#pragma once

#include "app/BubbleView.h"
#include "app/LaunchOptions.h"
#include "app/MenuCommand.h"
#include "app/WindowCommands.h"
#include "speech/SpeechCenter.h"
#include "store/Alert.h"
#include "store/AppleNotesDialogs.h"
#include "store/NoteStore.h"

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace nimbral {

class MainWindow;
class OrganizeSheetHost;
class Prefs;
class RootView;
class SessionEvents;
class SettingsWindow;
class UserDefaults;

// The application's owner of the store and the preferences: builds the main window, the menus, the
// tray icon and the global shortcuts, switches the window's modes (shown, hidden, pinned,
// click-through, bubble), and saves whenever the program may be about to lose its state.
class AppDelegate : public QObject, public WindowCommands {
    Q_OBJECT
    Q_INTERFACES(nimbral::WindowCommands)
public:
    // The Speech menu follows and stops `speech`; tests hand in one over fake engines.
    AppDelegate(UserDefaults& defaults, Prefs& prefs, SpeechCenter& speech = SpeechCenter::shared());
    ~AppDelegate() override;

    // The first start: the bubble when the last run ended in it, the background for an autostart,
    // otherwise the window in front. Registers the global shortcuts when asked.
    void launch(const LaunchOptions& options, bool registerShortcuts = true);
    // What a later start of the program asked for.
    void handle(const LaunchOptions& options);

    NoteStore& store() { return m_store; }
    MainWindow& window() { return *m_window; }
    BubbleView* bubble() const { return m_bubble; }
    QWidget* escapePanel() const { return m_escapePanel; }
    QMenuBar* menuBar() const { return m_menuBar; }
    // The main menu's item for a command.
    QAction* action(MenuCommand command) const;
    // The window's content; until the views exist it is a placeholder.
    void setContent(QWidget* content);
    // The main views as the window's content, holding the window's buttons, with their import and
    // settings buttons answered here.
    void setRootView(RootView* root);
    // How alerts are asked; tests answer them without a window.
    void setAlertPresenter(AlertPresenter present) { m_present = std::move(present); }
    // How the Apple Notes import asks; tests answer it without a window.
    void setImportDialogs(AppleNotesDialogs dialogs) { m_importDialogs = std::move(dialogs); }
    SettingsWindow& settingsWindow() { return *m_settings; }
    OrganizeSheetHost& organizeSheet() { return *m_organize; }

    void perform(MenuCommand command);

    // Window commands.
    void toggleWindow() override;
    void newText() override;
    void toggleMini() override;
    void showWindow();
    void enterMini();

    // Writes pending typing into the store, saves at once and keeps the window's frame.
    void savePoint();
    // Quits, after asking when the last save failed; false when the user stayed.
    bool requestQuit();

    static const QString frameKey;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    // The folder the user picks, or nothing when the choice is cancelled.
    std::optional<QString> chooseFolder(const QString& caption, const QString& start) const;
    void buildTray();
    void bindPreferences();
    void updateActions();
    void applyPinned();
    void applyClickThrough();
    void applySaveFailure();
    void restoreFrame();
    void saveFrame();
    void insertBlock(BlockKind kind);
    void deleteSelectedNote();
    QPoint bubbleOrigin() const;
    QAction* addAction(QMenu* menu, const MenuEntry& entry);

    UserDefaults& m_defaults;
    Prefs& m_prefs;
    SpeechCenter& m_speech;
    NoteStore m_store;
    std::unique_ptr<MainWindow> m_window;
    QMenuBar* m_menuBar = nullptr;
    std::multimap<MenuCommand, QAction*> m_actions;
    QPointer<QSystemTrayIcon> m_tray;
    QPointer<BubbleView> m_bubble;
    QPointer<QWidget> m_escapePanel;
    SessionEvents* m_session = nullptr;
    AlertPresenter m_present;
    AppleNotesDialogs m_importDialogs;
    std::vector<quint32> m_shortcutIDs;
    std::unique_ptr<SettingsWindow> m_settings;
    OrganizeSheetHost* m_organize;
};

} // namespace nimbral
