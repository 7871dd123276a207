/*
 * Flattens the store's folders into a list model for the sidebar: fixed rows for all notes,
 * unfiled notes and a label, an optional back row, then one row per folder tree item. refresh
 * rebuilds everything inside a model reset and caches per-folder counts, child flags and each
 * note's folder. followChange checks changed notes against that cache to decide whether a rebuild
 * is needed. followFilter either rebuilds or only repaints the selection. Drags carry folder
 * payloads in the library-items mime type, drops are checked per row kind and handed to the store,
 * and activate turns a click into a filter change, a rename or an expand.
 */
#include "views/FolderListModel.h"

#include "blocks/DragPayload.h"
#include "model/Palette.h"
#include "prefs/Prefs.h"
#include "store/FolderDrop.h"
#include "store/NoteStore.h"
#include "text/Color.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>

namespace nimbral {

namespace {

// One entry per non-empty line of the library-items text.
QStringList payloads(const QMimeData* data) {
    return DragPayload::text(data, DragPayload::Kind::libraryItems).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// A custom entry is built from its float components. A system name is mapped to a semantic colour.
// An unknown name, an invalid colour or a fully transparent one falls back to the application's
// highlight colour.
QColor FolderListModel::colorOf(qint64 index) {
    const PaletteColor& entry = Palette::entry(Palette::folders(), index);
    if (entry.systemName.isEmpty())
        return QColor::fromRgbF(float(entry.custom.r), float(entry.custom.g), float(entry.custom.b));
    const auto semantic = Color::semanticFromName(entry.systemName);
    const QColor color = semantic ? Color::named(*semantic).toQColor() : QColor();
    // The accent entry has no fixed colour of its own here; it takes the selection colour.
    return color.isValid() && color.alpha() > 0 ? color : QApplication::palette().color(QPalette::Highlight);
}

FolderListModel::FolderListModel(NoteStore& store, Prefs& prefs, QObject* parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_prefs(prefs) {
    // Note changes go through followChange so typing does not reset the model; folder changes and
    // the focus-folders pref always rebuild.
    connect(&m_store, &NoteStore::notesChanged, this, &FolderListModel::followChange);
    connect(&m_store, &NoteStore::foldersChanged, this, &FolderListModel::refresh);
    connect(&m_store, &NoteStore::folderFilterChanged, this, &FolderListModel::followFilter);
    connect(&m_prefs, &Prefs::focusFoldersChanged, this, &FolderListModel::refresh);
    // Fills the rows at construction so the view has data before any signal arrives.
    refresh();
}

void FolderListModel::followFilter() {
    // With focused folders the open folder decides which rows there are. Otherwise only the
    // selection mark moves, and keeping the rows lets a press on a folder go on into a drag.
    if (m_prefs.focusFolders()) {
        refresh();
        return;
    }
    // A dataChanged over all rows, limited to SelectedRole, repaints the marks without a reset.
    // With no rows there is nothing to report.
    if (!m_rows.isEmpty()) emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

void FolderListModel::followChange(const NoteChange& change) {
    // Typing inside one block cannot move a note between folders, so such changes are skipped.
    if (change.isTypedInOneBlock()) return;
    // found counts the changed notes still in the store. If a change names 3 notes but only 2
    // remain, found is 2, not 3, and the removed note forces a rebuild.
    qsizetype found = 0;
    for (const Note& note : m_store.notes()) {
        if (!change.notes.contains(note.id)) continue;
        const auto counted = m_folderOf.constFind(note.id);
        // A note not yet counted, or now in a different folder, changes the counts, so the model
        // is rebuilt at once.
        if (counted == m_folderOf.cend() || *counted != note.folderID) return refresh();
        ++found;
    }
    if (found != change.notes.size()) refresh();
}

void FolderListModel::refresh() {
    beginResetModel();
    const FolderTree tree(m_store.folders());
    const FolderCounts counts(m_store.notes(), tree);
    const auto open = m_store.openFolder();
    // Focus applies only when the pref is on and the open folder still exists in the tree;
    // otherwise the full tree is shown.
    const bool focused = m_prefs.focusFolders() && open && tree.folder(open);
    // When focused, the open folder is passed to folderTree; otherwise no folder is passed.
    m_tree = focused ? tree.folderTree(true, open, 0) : tree.folderTree(true, std::nullopt, 0);
    m_counts.clear();
    m_hasChildren.clear();
    for (const FolderItem& item : m_tree) {
        m_counts.insert(item.folder.id, counts.noteCount(item.folder.id));
        m_hasChildren.insert(item.folder.id, tree.hasChildren(item.folder.id));
    }
    m_allCount = int(m_store.notes().size());
    m_folderOf.clear();
    m_folderOf.reserve(m_allCount);
    for (const Note& note : m_store.notes())
        m_folderOf.insert(note.id, note.folderID);
    m_unfiledCount = counts.noteCount(std::nullopt);
    // The fixed rows always come first, so folder rows start at row 3, or at row 4 when the back
    // row is present.
    m_rows = {{RowKind::allNotes}, {RowKind::unfiled}, {RowKind::label}};
    if (focused) m_rows.append({RowKind::back});
    // Each folder row keeps its index into m_tree.
    for (int i = 0; i < m_tree.size(); ++i)
        m_rows.append({RowKind::folder, i});
    endResetModel();
}

int FolderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

FolderListModel::RowKind FolderListModel::kind(int row) const {
    // Rows out of range, such as -1 from a point outside every row, read as label.
    return m_rows.value(row, {RowKind::label}).kind;
}

const Folder* FolderListModel::folder(int row) const {
    // Null for any out-of-range or non-folder row. The pointer points into m_tree, which the next
    // refresh replaces.
    if (row < 0 || row >= m_rows.size() || m_rows[row].kind != RowKind::folder) return nullptr;
    return &m_tree[m_rows[row].item].folder;
}

int FolderListModel::rowOfFolder(const QUuid& id) const {
    // Linear scan; -1 when no row holds that folder.
    for (int row = 0; row < m_rows.size(); ++row)
        if (const Folder* f = folder(row); f && f->id == id) return row;
    return -1;
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& row = m_rows[index.row()];
    const FolderFilter& filter = m_store.folderFilter();
    // KindRole answers for every row, before the per-kind switch.
    if (role == KindRole) return int(row.kind);
    switch (row.kind) {
    case RowKind::allNotes:
    case RowKind::unfiled: {
        const bool all = row.kind == RowKind::allNotes;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return all ? QCoreApplication::translate("FolderListModel", "All Notes")
                       : QCoreApplication::translate("FolderListModel", "Notes");
        case SymbolRole:
            return all ? QStringLiteral("tray.full") : QStringLiteral("folder");
        case CountRole:
            return all ? m_allCount : m_unfiledCount;
        case SelectedRole:
            return filter.kind() == (all ? FolderFilter::Kind::all : FolderFilter::Kind::unfiled);
        default:
            return {};
        }
    }
    case RowKind::label:
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole
                   ? QCoreApplication::translate("FolderListModel", "Folders")
                   : QVariant();
    case RowKind::back: {
        if (role == Qt::ToolTipRole)
            return QCoreApplication::translate("FolderListModel", "Back to all folders");
        if (role == SymbolRole) return QStringLiteral("chevron.left");
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        // The back row names the open folder's parent. For a top-level open folder there is no
        // parent, so it reads "All Folders".
        const auto current = m_store.folder(m_store.openFolder());
        const auto parent = current ? m_store.folder(current->parent) : std::nullopt;
        return parent ? QCoreApplication::translate("FolderListModel", "Back to %1").arg(parent->name)
                      : QCoreApplication::translate("FolderListModel", "All Folders");
    }
    case RowKind::folder: {
        const FolderItem& item = m_tree[row.item];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            return item.folder.name;
        case CountRole:
            // A folder missing from the hash counts as 0.
            return m_counts.value(item.folder.id);
        case DepthRole:
            return item.depth;
        case ColorRole:
            return colorOf(item.folder.colorIndex);
        case HasChildrenRole:
            return m_hasChildren.value(item.folder.id);
        case ExpandedRole:
            return item.folder.expanded;
        case SelectedRole:
            // Only the folder the filter names is marked selected.
            return filter.folderID() == item.folder.id;
        case SymbolRole:
            return QStringLiteral("folder.fill");
        default:
            return {};
        }
    }
    }
    return {};
}

bool FolderListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const Folder* renamed = folder(index.row());
    if (!renamed || role != Qt::EditRole) return false;
    // The id is taken before any store call, since the pointer points into m_tree, which a refresh
    // replaces.
    const QUuid id = renamed->id;
    const QString name = value.toString().trimmed();
    // A blank or whitespace-only name keeps the old name, but the edit still ends and true is
    // returned.
    if (!name.isEmpty()) m_store.renameFolder(id, name);
    m_store.setEditingFolder(std::nullopt);
    m_store.scheduleSave();
    return true;
}

Qt::ItemFlags FolderListModel::flags(const QModelIndex& index) const {
    switch (kind(index.row())) {
    case RowKind::folder:
        // Only folder rows can be renamed or dragged. The label, all-notes and unfiled rows accept
        // drops only. The back row accepts neither.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
               Qt::ItemIsDropEnabled;
    case RowKind::label:
    case RowKind::allNotes:
    case RowKind::unfiled:
        return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    case RowKind::back:
        return Qt::ItemIsEnabled;
    }
    return Qt::ItemIsEnabled;
}

QStringList FolderListModel::mimeTypes() const {
    return {DragPayload::mimeType(DragPayload::Kind::libraryItems)};
}

QMimeData* FolderListModel::mimeData(const QModelIndexList& indexes) const {
    QStringList items;
    // Rows that are not folders are skipped; each dragged folder becomes one line of the payload.
    for (const QModelIndex& index : indexes)
        if (const Folder* dragged = folder(index.row()))
            items.append(FolderDrop{FolderDrop::Kind::folder, dragged->id}.payload());
    return DragPayload::of(DragPayload::Kind::libraryItems, items.join(u'\n'));
}

bool FolderListModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                      const QModelIndex& parent) const {
    const QStringList items = payloads(data);
    const auto any = [&](FolderDrop::Kind wanted) {
        return std::any_of(items.cbegin(), items.cend(), [&](const QString& item) {
            const auto drop = FolderDrop::parse(item);
            return drop && drop->kind == wanted;
        });
    };
    // Empty space below the rows takes notes or folders. The label row takes folders only, the two
    // view rows take notes only, and the back row takes nothing.
    if (!parent.isValid()) return any(FolderDrop::Kind::note) || any(FolderDrop::Kind::folder);
    switch (kind(parent.row())) {
    case RowKind::label:
        return any(FolderDrop::Kind::folder);
    case RowKind::allNotes:
    case RowKind::unfiled:
        return any(FolderDrop::Kind::note);
    case RowKind::folder:
        return any(FolderDrop::Kind::note) || any(FolderDrop::Kind::folder);
    case RowKind::back:
        return false;
    }
    return false;
}

bool FolderListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                   const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    // Drops on any row that is not a folder, or on empty space, reach the store with no target
    // folder.
    const Folder* target = parent.isValid() ? folder(parent.row()) : nullptr;
    return m_store.handleDrop(payloads(data), target ? std::optional(target->id) : std::nullopt);
}

void FolderListModel::activate(int row) {
    switch (kind(row)) {
    case RowKind::allNotes:
        m_store.setFolderFilter(FolderFilter::all());
        return;
    case RowKind::unfiled:
        m_store.setFolderFilter(FolderFilter::unfiled());
        return;
    case RowKind::label:
        return;
    case RowKind::back: {
        const auto current = m_store.folder(m_store.openFolder());
        m_store.setFolderFilter(current && current->parent ? FolderFilter::folder(*current->parent)
                                                           : FolderFilter::all());
        return;
    }
    case RowKind::folder:
        break;
    }
    // Only folder rows get this far, so folder(row) is not null here.
    const Folder clicked = *folder(row);
    // A click on the folder that is already selected, while the folders pane has focus, starts a
    // rename. Any other click focuses the pane and selects the folder.
    if (m_store.folderFilter().folderID() == clicked.id && m_store.focusedPane() == Pane::folders) {
        m_store.setEditingFolder(clicked.id);
        return;
    }
    m_store.focus(Pane::folders);
    m_store.setFolderFilter(FolderFilter::folder(clicked.id));
    // Selecting a collapsed folder also expands it and schedules a save.
    if (!clicked.expanded) {
        m_store.setFolderExpanded(clicked.id, true);
        m_store.scheduleSave();
    }
}

} // namespace nimbral
