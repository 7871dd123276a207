#include "views/RootView.h"

#include "editor/EditorContainer.h"
#include "prefs/Prefs.h"
#include "store/NoteStore.h"
#include "views/EditorToolbar.h"
#include "views/EmptyStateView.h"
#include "views/FoldersColumn.h"
#include "views/LeadingSpace.h"
#include "views/NoteRow.h"
#include "views/NotesListColumn.h"
#include "views/NotesListView.h"
#include "views/StatusBar.h"
#include "views/ViewStyle.h"
#include "viewstyle/Symbols.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStackedLayout>

namespace nimbral {

namespace {

QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedWidth(1);
    return line;
}

// The desktop's palette in the look asked for. Every colour role is set, so nothing of the window's
// own palette shows through.
QPalette appearancePalette(AppearanceMode mode) {
    QPalette palette = QApplication::palette();
    const bool desktopDark = ViewStyle::isDark(palette);
    const bool dark = mode == AppearanceMode::dark || (mode == AppearanceMode::system && desktopDark);
    const bool desktopLook = dark == desktopDark;
    const QColor window = desktopLook ? palette.color(QPalette::Window)
                          : dark      ? QColor(40, 40, 42)
                                      : QColor(246, 246, 246);
    const QColor text = desktopLook ? palette.color(QPalette::WindowText)
                        : dark      ? QColor(236, 236, 236)
                                    : QColor(28, 28, 30);
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::PlaceholderText, ViewStyle::secondary(palette));
    return palette;
}

} // namespace

RootView::RootView(NoteStore& store, Prefs& prefs, AlertPresenter present, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_prefs(prefs) {
    setMinimumSize(380, 280);
    setAttribute(Qt::WA_TranslucentBackground);
    const NoteMenu menu{store, prefs, present, this};
    m_folders = new FoldersColumn(store, prefs, present, this);
    m_foldersDivider = divider(this);
    m_notes = new NotesListColumn(menu, this);
    m_notesDivider = divider(this);

    auto* editorColumn = new QWidget(this);
    m_toolbar = new EditorToolbar(menu, editorColumn);
    connect(m_toolbar, &EditorToolbar::sidebarToggled, this, &RootView::toggleSidebar);
    auto* container = new QWidget(editorColumn);
    m_editorStack = new QStackedLayout(container);
    m_editor = new EditorContainer(store, prefs, container);
    m_empty = new EmptyStateView(store, container);
    m_editorStack->addWidget(m_editor);
    m_editorStack->addWidget(m_empty);
    m_status = new StatusBar(store, editorColumn);
    auto* editorLayout = new QVBoxLayout(editorColumn);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    editorLayout->addWidget(m_toolbar);
    editorLayout->addWidget(container, 1);
    editorLayout->addWidget(m_status);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(m_folders);
    columns->addWidget(m_foldersDivider);
    columns->addWidget(m_notes);
    columns->addWidget(m_notesDivider);
    columns->addWidget(editorColumn, 1);

    m_capsule = new QWidget(this);
    auto* capsuleRow = new QHBoxLayout(m_capsule);
    capsuleRow->setContentsMargins(14, 8, 14, 8);
    capsuleRow->setSpacing(8);
    auto* spinner = new QProgressBar(m_capsule);
    spinner->setRange(0, 0);
    spinner->setFixedSize(16, 6);
    spinner->setTextVisible(false);
    spinner->setAccessibleName(QStringLiteral("Working"));
    m_activity = new QLabel(m_capsule);
    m_activity->setFont(ViewStyle::font(12));
    capsuleRow->addWidget(spinner);
    capsuleRow->addWidget(m_activity);
    m_capsule->setAutoFillBackground(false);

    connect(m_notes, &NotesListColumn::openEditor, this, [this] {
        m_store.focus(Pane::editor);
        m_editor->takeFocus();
    });
    connect(&store, &NoteStore::selectedIDChanged, this, &RootView::updateEditor);
    connect(&store, &NoteStore::notesChanged, this, &RootView::updateEditor);
    connect(&store, &NoteStore::activityChanged, this, &RootView::updateActivity);
    for (auto changed : {&Prefs::sidebarVisibleChanged, &Prefs::foldersVisibleChanged})
        connect(&prefs, changed, this, &RootView::updateColumns);
    for (auto changed : {&Prefs::tintIndexChanged, &Prefs::accentIndexChanged})
        connect(&prefs, changed, this, &RootView::updateLook);
    connect(&prefs, &Prefs::effectiveAppearanceChanged, this, &RootView::updateLook);
    connect(&prefs, &Prefs::backgroundOpacityChanged, this, qOverload<>(&QWidget::update));
    connect(&prefs, &Prefs::windowOpacityChanged, this, qOverload<>(&QWidget::update));
    connect(&prefs, &Prefs::blurChanged, this, qOverload<>(&QWidget::update));
    updateLook();
    updateEditor();
    updateActivity();
    updateColumns();
}

void RootView::setWindowButtons(QWidget* buttons) {
    m_windowButtons = buttons;
    updateColumns();
}

void RootView::updateEditor() {
    const auto note = m_store.selectedNote();
    m_status->setVisible(note.has_value());
    m_editorStack->setCurrentWidget(note ? static_cast<QWidget*>(m_editor) : m_empty);
}

void RootView::updateActivity() {
    const auto& activity = m_store.activity();
    m_capsule->setVisible(activity.has_value());
    if (!activity) return;
    m_activity->setText(*activity);
    m_capsule->adjustSize();
    m_capsule->move((width() - m_capsule->width()) / 2, height() - 34 - m_capsule->height());
    m_capsule->raise();
}

void RootView::toggleSidebar() {
    if (m_prefs.sidebarVisible()) {
        m_prefs.setFoldersVisible(!m_prefs.foldersVisible());
        return;
    }
    m_prefs.setSidebarVisible(true);
    m_prefs.setFoldersVisible(true);
}

void RootView::updateColumns() {
    const bool sidebar = m_prefs.sidebarVisible() && width() >= sidebarMinimumWidth;
    const bool folders = sidebar && m_prefs.foldersVisible() && width() >= foldersMinimumWidth;
    m_folders->setVisible(folders);
    m_foldersDivider->setVisible(folders);
    m_notes->setVisible(sidebar);
    m_notesDivider->setVisible(sidebar);
    // Only one column leads; the others give their space back first, so the buttons move last.
    m_folders->leadingSpace()->setLeading(false, nullptr);
    m_notes->leadingSpace()->setLeading(false, nullptr);
    m_toolbar->setLeading(false, nullptr);
    if (folders)
        m_folders->leadingSpace()->setLeading(true, m_windowButtons);
    else if (sidebar)
        m_notes->leadingSpace()->setLeading(true, m_windowButtons);
    else
        m_toolbar->setLeading(true, m_windowButtons);
}

void RootView::updateLook() {
    QPalette look = appearancePalette(m_prefs.effectiveAppearance());
    look.setColor(QPalette::Highlight, m_prefs.accent());
    look.setColor(QPalette::Window, Qt::transparent);
    look.setColor(QPalette::Base, Qt::transparent);
    const QColor line = ViewStyle::primary(look, 0.1);
    setPalette(look);
    ViewStyle::applySecondary(this);
    Symbols::useDarkIcons(ViewStyle::isDark(appearancePalette(m_prefs.effectiveAppearance())));
    for (QWidget* line_ : {m_foldersDivider, m_notesDivider}) {
        line_->setAutoFillBackground(true);
        QPalette fill = line_->palette();
        fill.setColor(QPalette::Window, line);
        line_->setPalette(fill);
    }
    update();
}

void RootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateColumns();
    updateActivity();
}

void RootView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect(), 12, 12);
    painter.setClipPath(shape);
    if (m_prefs.blur()) {
        // The material behind the window: its colour at the window's opacity.
        QColor material = appearancePalette(m_prefs.effectiveAppearance()).color(QPalette::Window);
        material.setAlphaF(float(m_prefs.windowOpacity()));
        painter.fillRect(rect(), material);
    }
    QColor tint = m_prefs.tint();
    tint.setAlphaF(float(m_prefs.backgroundOpacity()));
    painter.fillRect(rect(), tint);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.04 * 255)));
    if (m_capsule->isVisible()) {
        QPainterPath capsule;
        capsule.addRoundedRect(m_capsule->geometry(), m_capsule->height() / 2.0, m_capsule->height() / 2.0);
        QColor thin = appearancePalette(m_prefs.effectiveAppearance()).color(QPalette::Window);
        thin.setAlphaF(0.75f);
        painter.fillPath(capsule, thin);
    }
}

} // namespace nimbral
