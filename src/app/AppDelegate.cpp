/*
 * Wires the application together. It holds the note store, the main window, the settings window
 * and the import dialogs, and it switches between the full window and the floating bubble of mini
 * mode. Menu and tray actions all end in perform, while the window's traffic-light buttons act
 * directly. The window frame, the bubble position and the mini-mode flag are kept in user
 * defaults. savePoint runs whenever the window hides, the app goes inactive or quits, or the
 * session asks for it. Preference signals feed back into window flags, backdrop, opacity and the
 * click-through pill, and updateActions keeps each action's enabled and checked state in step with
 * the selection, speech and prefs.
 */
#include "app/AppDelegate.h"

#include "app/AlertDialog.h"
#include "app/AppIcon.h"
#include "app/AppleNotesImportDialogs.h"
#include "app/BubbleView.h"
#include "app/ExportAllNotes.h"
#include "app/FocusedEdit.h"
#include "app/FormatCommands.h"
#include "app/LaunchShortcuts.h"
#include "app/MainWindow.h"
#include "app/OrganizeSheetHost.h"
#include "app/SessionEvents.h"
#include "app/SettingsShortcuts.h"
#include "app/SettingsWindow.h"
#include "app/WindowButtons.h"
#include "app/WindowHints.h"
#include "base/BuildInfo.h"
#include "blocks/PaletteColors.h"
#include "editor/BlockInsertion.h"
#include "editor/EditorBridge.h"
#include "hotkeys/HotKeyBackend.h"
#include "hotkeys/HotKeyCenter.h"
#include "import/ImportSource.h"
#include "platform/UserDefaults.h"
#include "prefs/Prefs.h"
#include "speech/SpeechCenter.h"
#include "speech/SpeechNotifications.h"
#include "store/LibraryImport.h"
#include "views/ClickThroughPill.h"
#include "views/EditorToolbar.h"
#include "views/FoldersColumn.h"
#include "views/NoteRow.h"
#include "views/RootView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QWindow>

namespace nimbral {
namespace {

// Defaults key for whether mini mode was on when last left, which launch uses to reopen the
// bubble.
const QString miniModeKey = QStringLiteral("miniMode");
// Defaults key for the bubble's top-left, stored as "{x, y}" by pointString.
const QString bubbleOriginKey = QStringLiteral("bubbleOrigin");
// The default bubble sits this far in from the window's top-right corner.
constexpr int bubbleInset = 12;
// When the bubble would touch no screen, it goes this far in from the primary screen's top-right
// corner instead.
constexpr int bubbleScreenInset = 24;
// Fixed size of the click-through escape pill, which is centred over the window's top edge.
constexpr QSize escapePanelSize{230, 30};

// Collects every signed integer in order and ignores all other characters, so "{{10, -20}, {800,
// 600}}" gives 10, -20, 800, 600. Callers check the count and drop stored text that gives any
// other number of values.
QList<int> numbersIn(const QString& text) {
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    QList<int> numbers;
    for (const auto& match : number.globalMatch(text))
        numbers.append(match.captured().toInt());
    return numbers;
}

// True when any part of the rect lies in some screen's available area, so a stored position on a
// screen no longer attached is caught.
bool onSomeScreen(const QRect& rect) {
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(),
                       [&](const QScreen* screen) { return screen->availableGeometry().intersects(rect); });
}

QRect primaryArea() {
    // With no primary screen, a fixed 1280×800 area stands in.
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                            : QRect(0, 0, 1280, 800);
}

// The frame moved wholly onto the screen it overlaps most, shrunk to fit when bigger.
QRect pulledInside(QRect frame) {
    // Starts from the primary screen, so a frame that overlaps no screen (overlap stays 0) is
    // pulled onto it.
    QRect area = primaryArea();
    int overlap = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(frame);
        // Picks the screen sharing the largest area with the frame; on a tie, the first one listed
        // keeps it.
        if (shared.width() * shared.height() > overlap) {
            overlap = shared.width() * shared.height();
            area = screen->availableGeometry();
        }
    }
    // Shrinking first keeps clamp's bounds ordered. For an area 0..1279 wide and a frame 1000 wide
    // at x 900, left is clamped to [0, 280] and becomes 280.
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    return frame;
}

// Written in the braced form that numbersIn reads back.
QString pointString(const QPoint& point) {
    return QStringLiteral("{%1, %2}").arg(point.x()).arg(point.y());
}

QString frameString(const QRect& frame) {
    // Stored as x, y, width, height; restoreFrame expects exactly these four numbers.
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

// The reason comes from the store's save failure and is shown in the window's warning strip.
QString failureWarning(const QString& reason) {
    return AppDelegate::tr("Your notes couldn't be saved: %1. Nimbral keeps trying; nothing is lost while it "
                           "runs.")
        .arg(reason);
}

} // namespace

// Defaults key under which saveFrame and restoreFrame keep the window's last normal frame.
const QString AppDelegate::frameKey = QStringLiteral("NimbralMainWindow");

AppDelegate::AppDelegate(UserDefaults& defaults, Prefs& prefs, SpeechCenter& speech)
    : m_defaults(defaults)
    , m_prefs(prefs)
    , m_speech(speech)
    , m_store(defaults, prefs)
    , m_window(std::make_unique<MainWindow>())
    , m_session(new SessionEvents(this))
    , m_importDialogs(AppleNotesImportDialogs::make(m_window.get()))
    , m_settings(std::make_unique<SettingsWindow>(
          prefs, m_store, defaults, AutostartEntry::forUser(QCoreApplication::applicationFilePath()),
          [this] {
              // The settings window calls this each time it needs the status, so it sees the
              // shortcut IDs that launch registers later.
              return SettingsShortcuts::status(HotKeyCenter::shared(), m_shortcutIDs,
                                               HotKeyBackend::waylandSession());
          },
          m_window.get()))
    , m_organize(new OrganizeSheetHost(m_store, m_window.get(), this)) {
    // The store's presenter calls m_present at the time of each alert rather than holding a copy.
    // This way the store's alerts and the delegate's own quit and delete prompts all show over the
    // main window.
    m_present = [this](const Alert& alert) { return AlertDialog::present(alert, m_window.get()); };
    m_store.setAlertPresenter([this](const Alert& alert) { return m_present(alert); });
    using Kind = TrafficLightButton::Kind;
    WindowButtons* buttons = m_window->windowButtons();
    // Close only hides the window; the hidden connection below then saves.
    buttons->button(Kind::close)->onClick = [this] { m_window->hide(); };
    buttons->button(Kind::minimise)->onClick = [this] { m_window->showMinimized(); };
    buttons->button(Kind::zoom)->onClick = [this] { perform(MenuCommand::zoom); };
    // The shrink button leaves the window for the bubble, which saves on the way.
    buttons->button(Kind::shrink)->onClick = [this] { enterMini(); };

    // The frame is set before bindPreferences, whose flag changes may show the window again at
    // that geometry.
    restoreFrame();
    buildMenus();
    buildTray();
    bindPreferences();
    // The filter keeps the escape pill over the window as it moves.
    m_window->installEventFilter(this);

    connect(m_window.get(), &MainWindow::hidden, this, [this] {
        // Hiding drops the escape pill; showWindow rebuilds it through applyClickThrough when
        // click-through is still on.
        delete m_escapePanel; // made again when the window shows
        savePoint();
    });
    connect(m_session, &SessionEvents::saveNeeded, this, &AppDelegate::savePoint);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &AppDelegate::savePoint);
    // Leaving the app for another one counts as a save point, not just hiding or quitting.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) savePoint();
    });
    // Typing focus in a note's text makes the editor the focused column.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only text edits inside the main window count, so focus in the settings window or a
        // dialog leaves the store's focused pane alone.
        if (qobject_cast<QTextEdit*>(now) && now->window() == m_window.get()) m_store.focus(Pane::editor);
    });
    connect(&m_store, &NoteStore::saveFailureChanged, this, &AppDelegate::applySaveFailure);
    connect(&m_store, &NoteStore::selectedIDChanged, this, &AppDelegate::updateActions);
    connect(&m_speech, &SpeechCenter::isSpeakingChanged, this, &AppDelegate::updateActions);
    // Run once so that a failure already present, and the actions' first state, show before any
    // signal fires.
    applySaveFailure();
    updateActions();
}

AppDelegate::~AppDelegate() {
    // The window outlives the members declared after it, which its last events must not reach.
    m_window->removeEventFilter(this);
    // The bubble and the tray icon are made without a parent, so they are deleted here.
    delete m_bubble;
    delete m_escapePanel;
    delete m_tray;
}

// Mini mode from the last run wins over showing the window. A login launch outside mini mode
// starts with the window hidden.
void AppDelegate::launch(const LaunchOptions& options, bool registerShortcuts) {
    if (registerShortcuts) {
        // Shortcuts are registered only when the caller asks. Afterwards the settings window
        // refreshes its shortcut list whenever a registration changes.
        m_shortcutIDs = registerLaunchShortcuts(this);
        connect(&HotKeyCenter::shared(), &HotKeyCenter::registrationChanged, m_settings.get(),
                &SettingsWindow::refreshShortcuts);
    }
    if (m_defaults.get<bool>(miniModeKey).value_or(false)) {
        enterMini();
    } else if (!options.loginLaunch) {
        // The window itself holds the focus at first, so no text takes it on activation.
        m_window->setFocus();
        showWindow();
        m_store.focus(Pane::list);
    }
    // A quick-note request adds a note even from mini mode, because newText shows the window and
    // hides the bubble.
    if (options.request == LaunchOptions::Request::quickNote) newText();
}

// Serves a request that reaches the running app; import and export paths take precedence over the
// show, toggle or quick-note request.
void AppDelegate::handle(const LaunchOptions& options) {
    if (options.loginLaunch) return; // the autostart of a session where Nimbral already runs
    if (options.mode == LaunchOptions::Mode::importPath) {
        // The window is shown first, so the import runs with it in front and its dialogs have a
        // visible parent.
        showWindow();
        LibraryImport::start(m_store, options.path, m_importDialogs.present);
        return;
    }
    if (options.mode == LaunchOptions::Mode::exportMarkdown) {
        showWindow();
        ExportAllNotes::start(m_store, options.path, m_importDialogs.present);
        return;
    }
    switch (options.request) {
    case LaunchOptions::Request::show:
        showWindow();
        break;
    case LaunchOptions::Request::toggle:
        toggleWindow();
        break;
    case LaunchOptions::Request::quickNote:
        newText();
        break;
    }
}

QAction* AppDelegate::action(MenuCommand command) const {
    const auto found = m_actions.find(command);
    // Null for any command that has no action, such as separators or commands listed in neither
    // menu.
    return found == m_actions.end() ? nullptr : found->second;
}

void AppDelegate::setContent(QWidget* content) {
    m_window->setContent(content);
}

void AppDelegate::setRootView(RootView* root) {
    // The root view shows the window's own traffic-light buttons, whose clicks the constructor has
    // already bound.
    root->setWindowButtons(m_window->windowButtons());
    setContent(root);
    connect(root->foldersColumn(), &FoldersColumn::importRequested, this,
            [this](FoldersColumn::ImportSource source) {
                using S = FoldersColumn::ImportSource;
                // Folder-column import requests take the same path as the menu: Apple Notes and
                // Markdown folders map to their commands, and any other source is treated as note
                // files.
                perform(source == S::appleNotes       ? MenuCommand::importAppleNotes
                        : source == S::markdownFolder ? MenuCommand::importMarkdown
                                                      : MenuCommand::importNoteFiles);
            });
    connect(root->toolbar(), &EditorToolbar::settingsRequested, this,
            [this] { perform(MenuCommand::showSettings); });
}

void AppDelegate::savePoint() {
    // The editor is flushed before saving, so text not yet handed to the store is part of what
    // saveIfPending writes; the frame is saved last.
    m_store.flushEditor();
    m_store.saveIfPending();
    saveFrame();
}

bool AppDelegate::requestQuit() {
    savePoint();
    // Only a failure still present after this save point triggers the prompt; with no failure the
    // app quits at once.
    if (const auto& failure = m_store.saveFailure()) {
        Alert alert;
        alert.style = Alert::Style::warning;
        alert.message = tr("Your latest changes couldn't be saved.");
        alert.informativeText = *failure + tr("\n\nIf you quit now, they are lost.");
        // Quit anyway is button 0 and Cancel is button 1, which is also the result of Escape or
        // closing the box. Any answer other than 0 keeps the app running and returns false.
        alert.buttons = {{tr("Quit anyway"), {}}, {tr("Cancel"), {}}};
        alert.cancelButton = 1;
        if (m_present(alert) != 0) return false;
    }
    QCoreApplication::quit();
    return true;
}

// Window modes.

std::optional<QString> AppDelegate::chooseFolder(const QString& caption, const QString& start) const {
    // Also gives nullopt when the import dialogs offer no folder chooser, so every command that
    // uses it then does nothing.
    return m_importDialogs.chooseFolder ? m_importDialogs.chooseFolder(caption, start) : std::nullopt;
}

void AppDelegate::showWindow() {
    if (m_bubble) m_bubble->hide();
    // Clearing the flag means the next launch opens the window instead of the bubble.
    m_defaults.set(miniModeKey, false);
    // A minimised window is restored first, since show alone leaves its state as it is.
    if (m_window->isMinimized()) m_window->showNormal();
    m_window->show();
    // Pinning to all desktops is applied again on each show.
    WindowHints::setOnAllDesktops(m_window.get(), m_prefs.pinned());
    m_window->raise();
    m_window->activateWindow();
    // The escape pill is rebuilt here, because hiding the window deleted it.
    if (m_prefs.clickThrough()) applyClickThrough();
}

void AppDelegate::toggleWindow() {
    if (m_bubble && m_bubble->isVisible()) return showWindow();
    // In front means visible, not minimised, exposed, and either active or pinned. A pinned window
    // therefore counts as in front even while another app has focus, so a toggle hides it rather
    // than raising it again.
    const bool inFront = m_window->isVisible() && !m_window->isMinimized() && m_window->windowHandle() &&
                         m_window->windowHandle()->isExposed() &&
                         (m_window->isActiveWindow() || m_prefs.pinned());
    if (inFront)
        m_window->hide(); // saves on the way
    else
        showWindow();
}

void AppDelegate::toggleMini() {
    // A visible bubble means mini mode is on, so the toggle returns to the window.
    if (m_bubble && m_bubble->isVisible())
        showWindow();
    else
        enterMini();
}

void AppDelegate::enterMini() {
    // Saves first, since the window is about to hide.
    savePoint();
    // The bubble is made once and reused. Its callbacks open the window, store each new position,
    // add a note or ask to quit.
    if (!m_bubble) {
        m_bubble = new BubbleView;
        m_bubble->onClick = [this] { showWindow(); };
        m_bubble->onMoved = [this](QPoint origin) { m_defaults.set(bubbleOriginKey, pointString(origin)); };
        m_bubble->onQuickNote = [this] { newText(); };
        m_bubble->onQuit = [this] { requestQuit(); };
        WindowHints::setOnAllDesktops(m_bubble, true);
    }
    m_bubble->move(bubbleOrigin());
    const std::optional<Note> selected = m_store.selectedNote();
    // The tooltip names the selected note only when it has a non-empty title.
    m_bubble->setToolTip(selected && !selected->title.isEmpty() ? tr("Open “%1”").arg(selected->title)
                                                                : tr("Open Nimbral"));
    // The pill is hidden so it doesn't stay floating with no window under it.
    if (m_escapePanel) m_escapePanel->hide();
    m_window->hide();
    m_bubble->show();
    m_bubble->raise();
    m_defaults.set(miniModeKey, true);
}

QPoint AppDelegate::bubbleOrigin() const {
    const QSize size(BubbleView::size, BubbleView::size);
    QPoint origin;
    // A stored origin is used only when it parses to exactly two numbers. Otherwise the bubble
    // sits inside the window's top-right corner: for a frame whose right edge is 1279 and top is
    // 100, it goes to x 1280 − size − 12, y 112.
    const QList<int> stored = numbersIn(m_defaults.get<QString>(bubbleOriginKey).value_or(QString()));
    if (stored.size() == 2) {
        origin = QPoint(stored[0], stored[1]);
    } else {
        const QRect frame = m_window->frameGeometry();
        origin = QPoint(frame.right() + 1 - size.width() - bubbleInset, frame.top() + bubbleInset);
    }
    if (onSomeScreen(QRect(origin, size))) return origin;
    const QRect area = primaryArea();
    // Fallback for an origin off every screen, placed inside the primary screen's top-right
    // corner.
    return {area.right() + 1 - size.width() - bubbleScreenInset, area.top() + bubbleScreenInset};
}

// The window's frame between runs.

void AppDelegate::restoreFrame() {
    const QList<int> stored = numbersIn(m_defaults.get<QString>(frameKey).value_or(QString()));
    // A stored frame needs exactly four numbers; its size is grown to at least the minimum, and
    // the frame is pulled onto a screen. Without one, the default size is centred on the primary
    // screen and pulled inside as well.
    if (stored.size() == 4) {
        const QSize size = QSize(stored[2], stored[3]).expandedTo(MainWindow::minimumSize);
        m_window->setGeometry(pulledInside(QRect(QPoint(stored[0], stored[1]), size)));
        return;
    }
    QRect frame(QPoint(), MainWindow::defaultSize);
    frame.moveCenter(primaryArea().center());
    m_window->setGeometry(pulledInside(frame));
}

void AppDelegate::saveFrame() {
    const QString frame =
        frameString(m_window->normalGeometry().isValid() ? m_window->normalGeometry() : m_window->geometry());
    // Writing only on change spares the defaults a write at every save point.
    if (m_defaults.get<QString>(frameKey) != frame) m_defaults.set(frameKey, frame);
}

// Preferences.

void AppDelegate::bindPreferences() {
    // Without a compositor the glass lies over a plain desktop colour of the window's look.
    const auto backdrop = [this] {
        if (WindowHints::compositing()) return m_window->setBackdrop(Qt::transparent);
        const bool dark = PaletteColors::appearanceOf(&m_prefs, QApplication::palette()) == Appearance::dark;
        m_window->setBackdrop(dark ? QColor(30, 32, 36) : QColor(214, 220, 228));
    };
    const auto opacity = [this] { m_window->setWindowOpacity(m_prefs.windowOpacity()); };
    // Each is applied once now, and then again on every change to its preference.
    backdrop();
    opacity();
    connect(&m_prefs, &Prefs::windowOpacityChanged, this, opacity);
    connect(&m_prefs, &Prefs::effectiveAppearanceChanged, this, backdrop);
    connect(&m_prefs, &Prefs::pinnedChanged, this, &AppDelegate::applyPinned);
    connect(&m_prefs, &Prefs::clickThroughChanged, this, &AppDelegate::applyClickThrough);
    // These four preferences drive check marks in the menus, so any change to them refreshes the
    // actions.
    for (auto changed : {&Prefs::pinnedChanged, &Prefs::clickThroughChanged, &Prefs::sidebarVisibleChanged,
                         &Prefs::foldersVisibleChanged})
        connect(&m_prefs, changed, this, &AppDelegate::updateActions);
    applyPinned();
    applyClickThrough();
}

// Flags of a shown window only take effect when it is mapped again, so it is hidden for the change;
// that hiding is no save point.
void AppDelegate::applyPinned() {
    const bool pinned = m_prefs.pinned();
    // Returns early only when the window already exists with the wanted flag; a window not yet
    // created always gets the flag set.
    if (m_window->testAttribute(Qt::WA_WState_Created) &&
        bool(m_window->windowFlags() & Qt::WindowStaysOnTopHint) == pinned)
        return;
    const bool shown = m_window->isVisible();
    // Changing a flag hides a shown window. Blocking signals keeps that hide from emitting hidden,
    // which would delete the pill and save.
    QSignalBlocker quiet(m_window.get());
    m_window->setWindowFlag(Qt::WindowStaysOnTopHint, pinned);
    // Shown again only when it was visible before, since the flag change hid it.
    if (shown) m_window->show();
    WindowHints::setOnAllDesktops(m_window.get(), pinned);
}

void AppDelegate::applyClickThrough() {
    const bool on = m_prefs.clickThrough();
    // Flags are touched only when click-through actually changes; otherwise the window is left
    // mapped as it is.
    if (bool(m_window->windowFlags() & Qt::WindowTransparentForInput) != on) {
        const bool shown = m_window->isVisible();
        QSignalBlocker quiet(m_window.get());
        m_window->setWindowFlag(Qt::WindowTransparentForInput, on);
        if (shown) m_window->show();
        WindowHints::setOnAllDesktops(m_window.get(), m_prefs.pinned());
    }
    // The pill is always rebuilt from scratch, and none is made while click-through is off or the
    // window is hidden.
    delete m_escapePanel;
    if (!on || !m_window->isVisible()) return;
    auto* pill = new ClickThroughPill(m_prefs);
    // A frameless tool window kept on top that never takes focus or activates. This gives a
    // control to click while the window itself lets input pass through.
    pill->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus);
    pill->setAttribute(Qt::WA_TranslucentBackground);
    pill->setAttribute(Qt::WA_ShowWithoutActivating);
    pill->setFixedSize(escapePanelSize);
    connect(pill, &QPushButton::clicked, this, [this] { m_prefs.setClickThrough(false); });
    m_escapePanel = pill;
    const QRect frame = m_window->frameGeometry();
    // Centred on the window frame, 6 px below its top. For a frame from x 100 to 899 the centre is
    // 499, so the 230-wide pill sits at x 384.
    pill->move(frame.center().x() - escapePanelSize.width() / 2, frame.top() + 6);
    WindowHints::setOnAllDesktops(pill, true);
    pill->show();
}

void AppDelegate::applySaveFailure() {
    const auto& failure = m_store.saveFailure();
    // An empty string clears the warning once saving works again.
    m_window->setWarning(failure ? failureWarning(*failure) : QString());
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window.get() && m_escapePanel && event->type() == QEvent::Move) {
        const QRect frame = m_window->frameGeometry();
        // Keeps the pill at the same spot relative to the window; the event is still passed on
        // unfiltered.
        m_escapePanel->move(frame.center().x() - escapePanelSize.width() / 2, frame.top() + 6);
    }
    return QObject::eventFilter(watched, event);
}

// Menus.

QAction* AppDelegate::addAction(QMenu* menu, const MenuEntry& entry) {
    if (entry.command == MenuCommand::separator) {
        menu->addSeparator();
        // Separators give null, so callers keep them out of m_actions.
        return nullptr;
    }
    QAction* action = menu->addAction(entry.title);
    action->setShortcut(entry.keys);
    // An action is checkable only when the model gives its command a check mark.
    action->setCheckable(MenuModel::checkMark(entry.command, m_prefs).has_value());
    connect(action, &QAction::triggered, this, [this, command = entry.command] { perform(command); });
    return action;
}

void AppDelegate::buildMenus() {
    m_menuBar = new QMenuBar(m_window.get());
    for (const Menu& menu : MenuModel::mainMenu()) {
        QMenu* submenu = m_menuBar->addMenu(menu.title);
        // Enabled and checked states are refreshed just before each menu opens.
        connect(submenu, &QMenu::aboutToShow, this, &AppDelegate::updateActions);
        for (const MenuEntry& entry : menu.entries) {
            if (QAction* action = addAction(submenu, entry)) {
                m_actions.emplace(entry.command, action);
                // Key equivalents work while the window is active, whether the bar shows or not.
                m_window->addAction(action);
            }
        }
    }
    // A desktop with a global menu takes the bar; elsewhere it stays out of the translucent window
    // until F10 asks for it.
    if (!m_menuBar->isNativeMenuBar()) {
        // With no native menu bar, the bar starts hidden, and F10 toggles it.
        m_menuBar->hide();
        auto* reveal = new QAction(m_window.get());
        reveal->setShortcut(Qt::Key_F10);
        connect(reveal, &QAction::triggered, this, [this] {
            // Placed to the right of the window buttons, 4 px down, sized to its menus and raised
            // over the content.
            m_menuBar->move(WindowButtons::width, 4);
            m_menuBar->adjustSize();
            m_menuBar->setVisible(!m_menuBar->isVisible());
            m_menuBar->raise();
        });
        m_window->addAction(reveal);
    }
}

void AppDelegate::buildTray() {
    // Without a system tray, m_tray stays null and no tray actions exist.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    m_tray = new QSystemTrayIcon(QIcon::fromTheme(QStringLiteral("accessories-text-editor"),
                                                  QIcon(QPixmap::fromImage(AppIcon::image(64)))));
    m_tray->setToolTip(QStringLiteral("Nimbral"));
    auto* menu = new QMenu(m_window.get());
    for (const MenuEntry& entry : MenuModel::trayMenu())
        if (QAction* action = addAction(menu, entry)) m_actions.emplace(entry.command, action);
    connect(menu, &QMenu::aboutToShow, this, &AppDelegate::updateActions);
    m_tray->setContextMenu(menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain activation toggles the window; the context menu covers the other actions.
        if (reason == QSystemTrayIcon::Trigger) toggleWindow();
    });
    m_tray->show();
}

void AppDelegate::updateActions() {
    // The state is read fresh on each call. Every action gets its enabled state, but only commands
    // with a check mark get a checked state.
    const MenuState state{m_store.selectedNote().has_value(), m_speech.isSpeaking()};
    for (const auto& [command, action] : m_actions) {
        action->setEnabled(MenuModel::isEnabled(command, state));
        if (const auto checked = MenuModel::checkMark(command, m_prefs)) action->setChecked(*checked);
    }
}

// Commands.

void AppDelegate::newText() {
    // The window is shown after adding, so a note made from the bubble or the tray is in view.
    m_store.add(NoteKind::text);
    showWindow();
}

void AppDelegate::insertBlock(BlockKind kind) {
    // The block goes after the focused one, and the window is then shown.
    BlockInsertion::insertAfterFocus(m_store, kind);
    showWindow();
}

void AppDelegate::deleteSelectedNote() {
    const std::optional<Note> selected = m_store.selectedNote();
    // With no selected note, nothing is asked or deleted.
    if (!selected) return;
    Alert alert;
    alert.message = tr("Delete “%1”?").arg(NoteRow::displayTitle(*selected));
    alert.informativeText = tr("This can't be undone.");
    // The deletion is bound to the note's id when the prompt is built, so it targets that note
    // whatever the selection is afterwards.
    alert.buttons = {{tr("Delete"), [this, id = selected->id] { m_store.deleteNote(id); }},
                     {tr("Cancel"), {}}};
    alert.cancelButton = 1;
    // The chosen index is passed to the alert, whose Delete entry holds the deletion and whose
    // Cancel entry holds nothing.
    alert.answer(m_present(alert));
}

void AppDelegate::perform(MenuCommand command) {
    using C = MenuCommand;
    switch (command) {
    case C::separator:
        break;
    case C::showAbout:
        QMessageBox::about(m_window.get(), tr("About Nimbral"),
                           tr("<b>%1</b><p><small>Notes that float above your work.</small></p>")
                               .arg(QString::fromUtf8(BuildInfo::nameAndVersion)));
        break;
    case C::showSettings:
        showWindow();
        // The window is shown first, and the settings window is made with it as parent.
        m_settings->open();
        break;
    case C::hideApp:
    case C::closeWindow:
        m_window->hide();
        break;
    case C::quit:
        requestQuit();
        break;
    case C::newText:
    case C::quickNote:
        newText();
        break;
    case C::newChecklist:
        insertBlock(BlockKind::checklist);
        break;
    case C::newBoard:
        insertBlock(BlockKind::board);
        break;
    case C::newMindMap:
        insertBlock(BlockKind::mindmap);
        break;
    case C::newDrawing:
        insertBlock(BlockKind::drawing);
        break;
    case C::newFolder:
        // The new folder goes inside the open folder, and the sidebar and folders are made visible
        // so it can be seen.
        m_store.newFolder(m_store.openFolder());
        m_prefs.setSidebarVisible(true);
        m_prefs.setFoldersVisible(true);
        showWindow();
        break;
    case C::duplicateNote:
        if (const auto id = m_store.selectedID()) m_store.duplicate(*id);
        break;
    case C::deleteNote:
        deleteSelectedNote();
        break;
    case C::importAppleNotes:
        showWindow();
        m_store.startAppleNotesImport(m_importDialogs);
        break;
    case C::importMarkdown:
        showWindow();
        if (const auto folder =
                chooseFolder(tr("Choose a Folder of Markdown or Text Files"), QDir::homePath()))
            LibraryImport::start(m_store, *folder, m_importDialogs.present);
        break;
    case C::importNoteFiles: {
        showWindow();
        // The chooser starts at the first Gnote or Tomboy folder found, or at the home folder when
        // none is.
        const QStringList found = ImportSource::noteFileFolders();
        if (const auto folder = chooseFolder(tr("Choose a Gnote or Tomboy Notes Folder"),
                                             found.isEmpty() ? QDir::homePath() : found.first()))
            LibraryImport::start(m_store, *folder, m_importDialogs.present);
        break;
    }
    case C::exportAllNotes:
        showWindow();
        if (const auto folder = chooseFolder(tr("Export All Notes To"), QDir::homePath()))
            ExportAllNotes::start(m_store, *folder, m_importDialogs.present);
        break;
    case C::organizeNotes:
        showWindow();
        m_store.setShowOrganize(true);
        break;
    case C::undo:
        runInFocus(FocusedEdit::undo);
        break;
    case C::redo:
        runInFocus(FocusedEdit::redo);
        break;
    case C::cut:
        runInFocus(FocusedEdit::cut);
        break;
    case C::copy:
        runInFocus(FocusedEdit::copy);
        break;
    case C::paste:
        runInFocus(FocusedEdit::paste);
        break;
    case C::pasteWithFormatting:
        // When the focused widget doesn't handle a formatted paste, runInFocus returns false and a
        // plain paste is tried.
        if (!runInFocus(FocusedEdit::pasteWithFormatting)) runInFocus(FocusedEdit::paste);
        break;
    case C::pasteAndMatchStyle:
        // Only a QTextEdit takes this. The clipboard's text goes in as plain text, so it picks up
        // the formatting at the cursor.
        if (auto* text = qobject_cast<QTextEdit*>(QApplication::focusWidget()))
            text->insertPlainText(QGuiApplication::clipboard()->text());
        break;
    case C::selectAll:
        runInFocus(FocusedEdit::selectAll);
        break;
    case C::toggleWindow:
        toggleWindow();
        break;
    case C::toggleSidebar:
        m_prefs.setSidebarVisible(!m_prefs.sidebarVisible());
        break;
    case C::toggleFolders:
        // With the sidebar hidden, both are shown instead of flipping the folders' state out of
        // sight.
        if (m_prefs.sidebarVisible()) {
            m_prefs.setFoldersVisible(!m_prefs.foldersVisible());
        } else {
            m_prefs.setSidebarVisible(true);
            m_prefs.setFoldersVisible(true);
        }
        break;
    case C::toggleMini:
        toggleMini();
        break;
    case C::togglePin:
        m_prefs.setPinned(!m_prefs.pinned());
        break;
    case C::toggleSolid:
        m_prefs.toggleSolid();
        break;
    case C::toggleClickThrough:
        m_prefs.setClickThrough(!m_prefs.clickThrough());
        break;
    case C::moreOpaque:
        // Opacity moves in steps of 0.1, and the window follows through the windowOpacityChanged
        // connection.
        m_prefs.nudgeOpacity(0.1);
        break;
    case C::lessOpaque:
        m_prefs.nudgeOpacity(-0.1);
        break;
    case C::minimize:
        m_window->showMinimized();
        break;
    case C::zoom:
        // Zoom toggles between maximised and normal.
        m_window->isMaximized() ? m_window->showNormal() : m_window->showMaximized();
        break;
    case C::speak:
        SpeechNotifications::shared().requestSpeaking();
        break;
    case C::stopSpeaking:
        m_speech.stopSpeaking();
        break;
    case C::dictate:
        SpeechNotifications::shared().requestDictation();
        break;
    case C::find:
    case C::findNext:
    case C::fmtAuto:
    case C::fmtBold:
    case C::fmtItalic:
    case C::fmtUnderline:
    case C::fmtStrike:
    case C::fmtBigger:
    case C::fmtSmaller:
    case C::fmtMoreSpace:
    case C::fmtLessSpace:
    case C::fmtIndent:
    case C::fmtOutdent:
    case C::fmtBullets:
    case C::fmtNumbers:
    case C::fmtChecks:
    case C::showFonts:
    case C::showColors:
        // The find and formatting commands all go to FormatCommands with the shared editor bridge
        // and the main window.
        FormatCommands::perform(command, EditorBridge::shared(), m_window.get());
        break;
    }
}

} // namespace nimbral
