/*
 * Builds the main window from three columns side by side (folders, the notes list, and the editor
 * with its toolbar and status bar) and lays a floating activity capsule, a dictation overlay and a
 * speech alert over them. Store signals decide whether the editor or the empty state shows and
 * what the capsule says; prefs signals and the window's width decide which columns show, moved
 * through a ColumnTransition, and rebuild the palette. Window buttons handed in by
 * setWindowButtons live in whichever column leads, and sit at the window's corner while columns
 * move. paintEvent draws a rounded, translucent background from the prefs.
 */
#include "views/RootView.h"

#include "editor/EditorContainer.h"
#include "prefs/Prefs.h"
#include "speech/SpeechCenter.h"
#include "store/NoteStore.h"
#include "views/ColumnTransition.h"
#include "views/DictationOverlay.h"
#include "views/EditorToolbar.h"
#include "views/EmptyStateView.h"
#include "views/FoldersColumn.h"
#include "views/LeadingSpace.h"
#include "views/NoteRow.h"
#include "views/NotesListColumn.h"
#include "views/NotesListView.h"
#include "views/SlidingColumn.h"
#include "views/SpeechAlert.h"
#include "views/StatusBar.h"
#include "views/ViewStyle.h"
#include "viewstyle/Symbols.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStackedLayout>

namespace nimbral {

namespace {

// Only one pixel wide; updateLook gives it its colour.
QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedWidth(1);
    return line;
}

// The desktop's palette in the look asked for. Every colour role is set, so nothing of the window's
// own palette shows through.
QPalette appearancePalette(AppearanceMode mode) {
    // When the look asked for matches the desktop's, the desktop's own window and text colours are
    // kept; otherwise fixed greys are used, so dark mode on a light desktop gives a window of (40,
    // 40, 42).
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
    // Set last, so it is taken from the palette after its new window and text colours.
    palette.setColor(QPalette::PlaceholderText, ViewStyle::secondary(palette));
    return palette;
}

} // namespace

RootView::RootView(NoteStore& store, Prefs& prefs, SpeechCenter& speech, AlertPresenter present,
                   QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_prefs(prefs)
    , m_speech(speech) {
    setMinimumSize(380, 280);
    // The window draws its own rounded, partly transparent background, so the corners and fills
    // need a translucent top level.
    setAttribute(Qt::WA_TranslucentBackground);
    const NoteMenu menu{store, prefs, present, this};
    m_folders = new FoldersColumn(store, prefs, present, this);
    m_foldersDivider = divider(this);
    m_notes = new NotesListColumn(menu, this);
    m_notesDivider = divider(this);
    m_foldersSlot = new SlidingColumn(m_folders, m_foldersDivider, this);
    m_notesSlot = new SlidingColumn(m_notes, m_notesDivider, this);
    // When the columns settle, placeWindowButtons runs again to move the buttons from the corner
    // into the leading column.
    m_transition = new ColumnTransition({m_foldersSlot, m_notesSlot}, this);
    connect(m_transition, &ColumnTransition::settled, this, &RootView::placeWindowButtons);

    auto* editorColumn = new QWidget(this);
    m_toolbar = new EditorToolbar(menu, speech, editorColumn);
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
    // A stretch of 1 gives the editor all the height the toolbar and status bar leave.
    editorLayout->addWidget(container, 1);
    editorLayout->addWidget(m_status);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(m_foldersSlot);
    columns->addWidget(m_notesSlot);
    columns->addWidget(editorColumn, 1);

    // The capsule is in no layout: updateActivity places and raises it by hand, and paintEvent
    // draws its pill background, since it fills none itself.
    m_capsule = new QWidget(this);
    auto* capsuleRow = new QHBoxLayout(m_capsule);
    capsuleRow->setContentsMargins(14, 8, 14, 8);
    capsuleRow->setSpacing(8);
    auto* spinner = new QProgressBar(m_capsule);
    // A range of 0 to 0 makes the bar a busy indicator.
    spinner->setRange(0, 0);
    spinner->setFixedSize(16, 6);
    spinner->setTextVisible(false);
    spinner->setAccessibleName(QCoreApplication::translate("RootView", "Working"));
    m_activity = new QLabel(m_capsule);
    m_activity->setFont(ViewStyle::font(12));
    capsuleRow->addWidget(spinner);
    capsuleRow->addWidget(m_activity);
    m_capsule->setAutoFillBackground(false);

    m_dictation = new DictationOverlay(speech, this);
    m_speechAlert = new SpeechAlert(speech, this);

    // The store's focused pane is changed before the editor takes the keyboard focus.
    connect(m_notes, &NotesListColumn::openEditor, this, [this] {
        m_store.focus(Pane::editor);
        m_editor->takeFocus();
    });
    connect(&store, &NoteStore::selectedIDChanged, this, &RootView::updateEditor);
    connect(&store, &NoteStore::notesChanged, this, &RootView::followChange);
    connect(&store, &NoteStore::activityChanged, this, &RootView::updateActivity);
    connect(&speech, &SpeechCenter::isListeningChanged, this, &RootView::updateDictation);
    connect(&speech, &SpeechCenter::liveTranscriptChanged, this, &RootView::updateDictation);
    // A hidden window has nothing to show moving.
    for (auto changed : {&Prefs::sidebarVisibleChanged, &Prefs::foldersVisibleChanged})
        connect(&prefs, changed, this, [this] { updateColumns(isVisible()); });
    for (auto changed : {&Prefs::tintIndexChanged, &Prefs::accentIndexChanged})
        connect(&prefs, changed, this, &RootView::updateLook);
    connect(&prefs, &Prefs::effectiveAppearanceChanged, this, &RootView::updateLook);
    connect(&prefs, &Prefs::backgroundOpacityChanged, this, qOverload<>(&QWidget::update));
    connect(&prefs, &Prefs::windowOpacityChanged, this, qOverload<>(&QWidget::update));
    connect(&prefs, &Prefs::blurChanged, this, qOverload<>(&QWidget::update));
    // Each update runs once so the view starts in step with the store and prefs; the columns take
    // their first places without animation.
    updateLook();
    updateEditor();
    updateActivity();
    updateDictation();
    updateColumns(false);
}

void RootView::setWindowButtons(QWidget* buttons) {
    m_windowButtons = buttons;
    // Rerunning the column update hands the new buttons to the leading column.
    updateColumns(false);
}

bool RootView::columnsMoving() const {
    return m_transition->isMoving();
}

void RootView::updateEditor() {
    const auto note = m_store.selectedNote();
    m_status->setVisible(note.has_value());
    // The cast gives both branches of the conditional one type.
    m_editorStack->setCurrentWidget(note ? static_cast<QWidget*>(m_editor) : m_empty);
}

void RootView::followChange(const NoteChange& change) {
    // Typing within one block of the selected note keeps the editor as it is; other changes the
    // store reports as touching the selected note recheck it, so deleting that note shows the
    // empty state.
    if (!change.isTypedInOneBlock() && change.touches(m_store.selectedID())) updateEditor();
}

void RootView::updateActivity() {
    const auto& activity = m_store.activity();
    m_capsule->setVisible(activity.has_value());
    if (!activity) return;
    m_activity->setText(*activity);
    m_capsule->adjustSize();
    // Centred across the width: a window 800 wide and a capsule 200 wide put it at x 300. It is
    // raised above the columns it floats over.
    m_capsule->move((width() - m_capsule->width()) / 2, height() - 34 - m_capsule->height());
    m_capsule->raise();
}

void RootView::updateDictation() {
    m_dictation->setVisible(m_speech.isListening());
    if (!m_speech.isListening()) return;
    // The overlay is fitted to the width less 16 pixels on each side before it takes its size.
    m_dictation->fitWithin(width() - 2 * 16);
    m_dictation->adjustSize();
    m_dictation->move((width() - m_dictation->width()) / 2, height() - 34 - m_dictation->height());
    m_dictation->raise();
}

void RootView::toggleSidebar() {
    // Here the button only toggles the folders; when the sidebar is hidden it shows both, and it
    // never hides the sidebar.
    if (m_prefs.sidebarVisible()) {
        m_prefs.setFoldersVisible(!m_prefs.foldersVisible());
        return;
    }
    m_prefs.setSidebarVisible(true);
    m_prefs.setFoldersVisible(true);
}

void RootView::updateColumns(bool animated) {
    // Each column needs its pref and enough width, and folders need the sidebar too: a window
    // narrower than sidebarMinimumWidth shows neither, whatever the prefs say.
    m_showsSidebar = m_prefs.sidebarVisible() && width() >= sidebarMinimumWidth;
    m_showsFolders = m_showsSidebar && m_prefs.foldersVisible() && width() >= foldersMinimumWidth;
    // Only one column leads; the others give their space back first, so the buttons move last.
    m_folders->leadingSpace()->setLeading(false, nullptr);
    m_notes->leadingSpace()->setLeading(false, nullptr);
    m_toolbar->setLeading(false, nullptr);
    // The leading column is marked without buttons; placeWindowButtons then hands them to it, or
    // keeps them at the corner while the columns move.
    lead(nullptr);
    m_transition->moveTo({m_showsFolders, m_showsSidebar}, animated);
    placeWindowButtons();
}

// The leftmost shown column leads: folders, then the notes list, then the editor toolbar.
void RootView::lead(QWidget* buttons) {
    if (m_showsFolders)
        m_folders->leadingSpace()->setLeading(true, buttons);
    else if (m_showsSidebar)
        m_notes->leadingSpace()->setLeading(true, buttons);
    else
        m_toolbar->setLeading(true, buttons);
}

void RootView::placeWindowButtons() {
    if (!m_windowButtons) return;
    if (!m_transition->isMoving()) return lead(m_windowButtons);
    // While the columns move, the buttons stay at the window's corner, over them.
    if (m_windowButtons->parentWidget() == this) return;
    // Their current position is mapped into this widget so they do not jump; buttons not yet
    // inside it go to the top-left.
    const QPoint corner = isAncestorOf(m_windowButtons) ? m_windowButtons->mapTo(this, QPoint()) : QPoint();
    m_windowButtons->setParent(this);
    m_windowButtons->move(corner);
    m_windowButtons->show();
    m_windowButtons->raise();
}

void RootView::updateLook() {
    QPalette look = appearancePalette(m_prefs.effectiveAppearance());
    // The accent becomes Highlight, the fill ProminentButton paints with.
    look.setColor(QPalette::Highlight, m_prefs.accent());
    // The speech alert gets the palette before Window and Base turn transparent, so it keeps solid
    // backgrounds; the rest show the background painted here.
    m_speechAlert->setPalette(look);
    look.setColor(QPalette::Window, Qt::transparent);
    look.setColor(QPalette::Base, Qt::transparent);
    const QColor line = ViewStyle::primary(look, 0.1);
    // The icon theme first: views that draw symbols into pixmaps redraw them on the palette's change.
    Symbols::useDarkIcons(ViewStyle::isDark(look));
    setPalette(look);
    ViewStyle::applySecondary(this);
    for (QWidget* line_ : {m_foldersDivider, m_notesDivider}) {
        line_->setAutoFillBackground(true);
        QPalette fill = line_->palette();
        fill.setColor(QPalette::Window, line);
        // Each divider fills its Window role with the line colour taken from the palette.
        line_->setPalette(fill);
    }
    update();
}

void RootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Columns crossing a width follow the window's edge at once: moving them while the edge is
    // being dragged would lag behind the pointer.
    updateColumns(false);
    updateActivity();
    updateDictation();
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
        // With blur on, the appearance's window colour is laid down first at the window opacity;
        // the tint and a faint black wash of alpha 10 go over it.
        material.setAlphaF(float(m_prefs.windowOpacity()));
        painter.fillRect(rect(), material);
    }
    QColor tint = m_prefs.tint();
    tint.setAlphaF(float(m_prefs.backgroundOpacity()));
    painter.fillRect(rect(), tint);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.04 * 255)));
    if (m_capsule->isVisible()) {
        QPainterPath capsule;
        // The capsule's pill background is painted here, behind the capsule, with a radius of half
        // its height.
        capsule.addRoundedRect(m_capsule->geometry(), m_capsule->height() / 2.0, m_capsule->height() / 2.0);
        painter.fillPath(capsule, ViewStyle::material(m_capsule->palette()));
    }
}

} // namespace nimbral
