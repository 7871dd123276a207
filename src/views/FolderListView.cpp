/*
 * Shows FolderListModel through FolderRowDelegate as a frameless list with no selection and no
 * edit triggers, so clicks, renames and drags are handled here by hand. A left press either
 * toggles a folder's chevron or calls the model's activate. Moving far enough after pressing a
 * folder starts a drag of that folder. Renaming follows the store's editing folder and is reopened
 * after each model reset. Drag-over and drop events ask the model and tell the delegate which row
 * to mark as the target.
 */
#include "views/FolderListView.h"

#include "model/Palette.h"
#include "store/NoteStore.h"
#include "views/FolderListModel.h"
#include "views/FolderRowDelegate.h"
#include "viewstyle/ScrollBarStyle.h"
#include "viewstyle/Symbols.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QMenu>
#include <QPainter>

namespace nimbral {

FolderListView::FolderListView(NoteStore& store, Prefs& prefs, QWidget* parent)
    : QListView(parent)
    , m_store(store)
    , m_prefs(prefs) {
    m_model = new FolderListModel(store, prefs, this);
    m_delegate = new FolderRowDelegate(store, prefs, this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // The selection mark comes from the model's SelectedRole, and editing opens only through
    // editNamedFolder.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    // The delegate marks the target row instead of the built-in indicator.
    setDropIndicatorShown(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBarStyle::makeThin(*this);
    viewport()->setAutoFillBackground(false);
    setAccessibleName(QCoreApplication::translate("FolderListView", "Folders"));
    connect(&m_store, &NoteStore::editingFolderChanged, this, &FolderListView::editNamedFolder);
    // A model reset closes any open editor, so the rename is reopened after it.
    connect(m_model, &QAbstractItemModel::modelReset, this, &FolderListView::editNamedFolder);
    connect(&m_store, &NoteStore::focusedPaneChanged, viewport(), qOverload<>(&QWidget::update));
    // Escape ends the rename without a new name.
    connect(m_delegate, &QAbstractItemDelegate::closeEditor, this,
            [this] { m_store.setEditingFolder(std::nullopt); });
}

void FolderListView::editNamedFolder() {
    const auto editing = m_store.editingFolder();
    const int row = editing ? m_model->rowOfFolder(*editing) : -1;
    // Nothing is done when no folder is being edited, the folder has no row, or an editor is
    // already open.
    if (row < 0 || state() == QAbstractItemView::EditingState) return;
    // Lays out pending rows first so scrollTo and edit can find the row right after a reset.
    executeDelayedItemsLayout();
    const QModelIndex index = m_model->index(row);
    scrollTo(index);
    edit(index);
    // Gives keyboard focus to the editor if edit made one.
    if (auto* field = indexWidget(index)) field->setFocus();
}

void FolderListView::mousePressEvent(QMouseEvent* event) {
    // Rows are laid out lazily after the model resets; a quick second click must find them.
    executeDelayedItemsLayout();
    const QModelIndex index = indexAt(event->position().toPoint());
    QListView::mousePressEvent(event);
    if (!index.isValid() || event->button() != Qt::LeftButton) return;
    m_pressPoint = event->position().toPoint();
    // Only folder rows can start a drag. A persistent index stays valid across model changes that
    // activate may cause.
    m_pressedFolder = m_model->folder(index.row()) ? QPersistentModelIndex(index) : QPersistentModelIndex();
    if (const Folder* folder = m_model->folder(index.row())) {
        const int depth = index.data(FolderListModel::DepthRole).toInt();
        // The chevron's hit area grows by 4 on each side horizontally and 6 vertically, so a 10 by
        // 10 chevron takes clicks over 18 by 22. A hit toggles expansion and skips activate.
        if (index.data(FolderListModel::HasChildrenRole).toBool() &&
            FolderRowDelegate::chevronRect(visualRect(index), depth)
                .adjusted(-4, -6, 4, 6)
                .contains(event->position().toPoint())) {
            m_store.setFolderExpanded(folder->id, !folder->expanded);
            m_store.scheduleSave();
            return;
        }
    }
    m_model->activate(index.row());
}

void FolderListView::contextMenuEvent(QContextMenuEvent* event) {
    const Folder* clicked = m_model->folder(indexAt(event->pos()).row());
    if (!clicked) return;
    // The menu captures a copy, since the pointer points into the model's tree, which a refresh
    // replaces.
    const Folder folder = *clicked;
    NoteStore* store = &m_store;
    QMenu menu(this);
    menu.addAction(QCoreApplication::translate("FolderListView", "New Note Here"), [store, folder] {
        // The filter is switched to this folder before the note is added.
        store->setFolderFilter(FolderFilter::folder(folder.id));
        store->add(NoteKind::text);
    });
    menu.addAction(QCoreApplication::translate("FolderListView", "New Subfolder"),
                   [store, folder] { store->newFolder(folder.id); });
    menu.addAction(QCoreApplication::translate("FolderListView", "Rename"),
                   [store, folder] { store->setEditingFolder(folder.id); });
    QMenu* colors = menu.addMenu(QCoreApplication::translate("FolderListView", "Color"));
    // One checkable swatch per folder palette entry; the current colour is drawn with a 2-pixel
    // ring in the window text colour.
    for (int i = 0; i < Palette::folders().size(); ++i) {
        QPixmap swatch(14, 14);
        swatch.fill(Qt::transparent);
        const QColor color = FolderListModel::colorOf(i);
        QPainter paint(&swatch);
        paint.setRenderHint(QPainter::Antialiasing);
        paint.setBrush(color);
        paint.setPen(i == folder.colorIndex ? QPen(palette().color(QPalette::WindowText), 2) : Qt::NoPen);
        paint.drawEllipse(swatch.rect().adjusted(1, 1, -1, -1));
        paint.end();
        QAction* action = colors->addAction(QIcon(swatch), QString(), [store, folder, i] {
            store->setFolderColor(folder.id, i);
            store->scheduleSave();
        });
        action->setCheckable(true);
        action->setChecked(i == folder.colorIndex);
    }
    menu.addAction(QCoreApplication::translate("FolderListView", "Organize by Content…"),
                   [this, store, folder] {
                       store->setFolderFilter(FolderFilter::folder(folder.id));
                       // organize may be unset, in which case only the filter changes.
                       if (organize) organize();
                   });
    // Only nested folders offer a move to the top level.
    if (folder.parent)
        menu.addAction(QCoreApplication::translate("FolderListView", "Move to Top Level"),
                       [store, folder] { store->moveFolder(folder.id, std::nullopt); });
    menu.addAction(QCoreApplication::translate("FolderListView", "Delete Folder…"),
                   [this, store, folder] { store->confirmDeleteFolder(folder.id, present); });
    menu.exec(event->globalPos());
}

void FolderListView::setTarget(int row) {
    // The delegate draws the target mark; the viewport is repainted to show or clear it.
    m_delegate->setTargetRow(row);
    viewport()->update();
}

void FolderListView::dragMoveEvent(QDragMoveEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Row and column are passed as -1 because the drop is judged by the row under the pointer
    // alone.
    const bool accepted = m_model->canDropMimeData(event->mimeData(), event->dropAction(), -1, -1, index);
    // A row is marked only for an accepted drop over it; empty space or a rejected payload clears
    // the mark.
    setTarget(accepted && index.isValid() ? index.row() : -1);
    if (accepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderListView::dragLeaveEvent(QDragLeaveEvent* event) {
    setTarget(-1);
    QListView::dragLeaveEvent(event);
}

void FolderListView::dropEvent(QDropEvent* event) {
    // The mark is cleared before the drop so it does not stay after a failed drop.
    setTarget(-1);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (m_model->dropMimeData(event->mimeData(), event->dropAction(), -1, -1, index))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderListView::mouseMoveEvent(QMouseEvent* event) {
    // A drag starts only with the left button held after pressing a folder, with no rename open,
    // and after moving at least the platform's drag distance.
    const bool dragging =
        (event->buttons() & Qt::LeftButton) && m_pressedFolder.isValid() &&
        state() != QAbstractItemView::EditingState &&
        (event->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance();
    if (!dragging) {
        QListView::mouseMoveEvent(event);
        return;
    }
    const QModelIndex index = m_pressedFolder;
    // Cleared so one press starts at most one drag.
    m_pressedFolder = QPersistentModelIndex();
    dragFolder(index);
}

void FolderListView::dragFolder(const QModelIndex& index) {
    if (!m_model->folder(index.row())) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(m_model->mimeData({index}));
    // Only a move is offered, and exec does not return until the drag ends.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

} // namespace nimbral
