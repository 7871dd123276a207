#include "app/SettingsWindow.h"

#include "app/MainWindow.h"
#include "settings/SettingsPanel.h"

#include <QShortcut>
#include <QWidget>

namespace nimbral {
namespace {

// The window stands under the top-right corner of the main window, where the toolbar's look
// button is.
constexpr int cornerInset = 12;
constexpr int toolbarHeight = 52;

} // namespace

SettingsWindow::SettingsWindow(Prefs& prefs, NoteStore& store, UserDefaults& defaults,
                               AutostartEntry autostart, ShortcutSource shortcuts, QWidget* over)
    : m_prefs(prefs)
    , m_store(store)
    , m_defaults(defaults)
    , m_autostart(std::move(autostart))
    , m_shortcuts(std::move(shortcuts))
    , m_over(over) {}

SettingsWindow::~SettingsWindow() {
    delete m_panel;
}

void SettingsWindow::open() {
    if (!m_panel) {
        m_panel = new SettingsPanel(m_prefs, m_store, m_defaults, m_autostart, lookSource());
        m_panel->setWindowFlags(Qt::Tool);
        m_panel->setWindowTitle(tr("Settings"));
        m_panel->setAttribute(Qt::WA_DeleteOnClose);
        // Like a popover, it goes away with Escape.
        connect(new QShortcut(QKeySequence(Qt::Key_Escape), m_panel), &QShortcut::activated, m_panel,
                &QWidget::close);
        refreshShortcuts();
        if (m_over) {
            const QRect frame = m_over->frameGeometry();
            m_panel->move(frame.right() + 1 - cornerInset - m_panel->width(), frame.top() + toolbarHeight);
        }
    }
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

// The window's content wears the window's look; the window itself has the desktop's palette.
QWidget* SettingsWindow::lookSource() const {
    auto* window = qobject_cast<MainWindow*>(m_over.data());
    return window && window->content() ? window->content() : m_over.data();
}

void SettingsWindow::refreshShortcuts() {
    if (m_panel && m_shortcuts) m_panel->setShortcutStatus(m_shortcuts());
}

} // namespace nimbral
