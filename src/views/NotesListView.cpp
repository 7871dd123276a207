#include "views/NotesListView.h"

#include "store/NoteStore.h"
#include "views/NoteRowDelegate.h"
#include "views/NotesListModel.h"
#include "viewstyle/ScrollBarStyle.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

namespace nimbral {

NotesListView::NotesListView(NotesListModel& model, NoteMenu menu, QWidget* parent)
    : QListView(parent)
    , m_model(model)
    , m_menu(std::move(menu)) {
    // The painted rows' delegate comes before the model: the default delegate would measure the
    // text of every row first, which costs most of a start with a large library.
    setItemDelegate(new NoteRowDelegate(m_menu.store, m_menu.prefs, this));
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBarStyle::makeThin(*this);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    viewport()->setAutoFillBackground(false);
    setAccessibleName(QCoreApplication::translate("NotesListView", "Notes"));
    connect(&m_menu.store, &NoteStore::selectedIDChanged, this, &NotesListView::showSelection);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &NotesListView::showSelection);
    connect(&m_model, &NotesListModel::rowsRearranged, this, &NotesListView::showSelection);
    connect(&m_menu.store, &NoteStore::focusedPaneChanged, viewport(), qOverload<>(&QWidget::update));
    showSelection();
}

void NotesListView::showSelection() {
    const int row = m_model.rowOf(m_menu.store.selectedID());
    if (row < 0) {
        clearSelection();
        return;
    }
    const QModelIndex index = m_model.index(row);
    if (currentIndex() != index) setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    // A note is shown with its section title; the list's first note with the top of the list, which
    // also holds when the list is first laid out in a viewport smaller than the one it opens in.
    if (noteRowFrom(row - 1, -1) < 0) {
        scrollToTop();
        return;
    }
    if (m_model.isSection(row - 1)) scrollTo(m_model.index(row - 1));
    scrollTo(index);
}

void NotesListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (m_model.isChangingRows()) return;
    if (const Note* note = m_model.note(current.row())) m_menu.store.setSelectedID(note->id);
}

int NotesListView::noteRowFrom(int row, int step) const {
    for (; row >= 0 && row < m_model.rowCount(); row += step)
        if (!m_model.isSection(row)) return row;
    return -1;
}

QModelIndex NotesListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex moved = QListView::moveCursor(action, modifiers);
    if (!moved.isValid() || !m_model.isSection(moved.row())) return moved;
    // Section titles are skipped in the direction of travel, or the other way at either end.
    const int step =
        action == MoveUp || action == MovePageUp || action == MovePrevious || action == MoveEnd ? -1 : 1;
    int row = noteRowFrom(moved.row(), step);
    if (row < 0) row = noteRowFrom(moved.row(), -step);
    return row < 0 ? currentIndex() : m_model.index(row);
}

void NotesListView::keyPressEvent(QKeyEvent* event) {
    const Note* note = m_model.note(currentIndex().row());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (note) Q_EMIT openEditor();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (note) m_menu.confirmDelete(*note);
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

void NotesListView::mousePressEvent(QMouseEvent* event) {
    QListView::mousePressEvent(event);
    m_menu.store.focus(Pane::list);
}

void NotesListView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    m_menu.store.focus(Pane::list);
}

void NotesListView::contextMenuEvent(QContextMenuEvent* event) {
    const Note* note = m_model.note(indexAt(event->pos()).row());
    if (!note) return;
    QMenu menu(this);
    m_menu.fill(menu, *note);
    menu.exec(event->globalPos());
}

} // namespace nimbral
