#pragma once

#include "store/FolderItem.h"
#include "store/NoteChange.h"

#include <QAbstractListModel>
#include <optional>

namespace nimbral {

class NoteStore;
class Prefs;

// The sidebar's rows: "All Notes", "Notes", the "Folders" label, a back row while a folder is
// open with focused folders, then the visible folder tree. Counts come from one pass over the notes.
class FolderListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class RowKind { allNotes, unfiled, label, back, folder };
    enum Role {
        KindRole = Qt::UserRole + 1,
        CountRole,
        DepthRole,
        ColorRole,
        HasChildrenRole,
        ExpandedRole,
        SelectedRole,
        SymbolRole
    };

    FolderListModel(NoteStore& store, Prefs& prefs, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // The folder palette's colour at an index.
    static QColor colorOf(qint64 index);

    RowKind kind(int row) const;
    const Folder* folder(int row) const;
    int rowOfFolder(const QUuid& id) const;
    bool hasFolders() const { return !m_tree.isEmpty(); }
    // Runs the row's click: selects a view, opens the parent folder, or selects (then renames) a folder.
    void activate(int row);

public Q_SLOTS:
    void refresh();

private:
    void followFilter();
    // The counts change only when a note comes, goes or changes its folder, never with typing.
    void followChange(const NoteChange& change);

    struct Row {
        RowKind kind;
        int item = -1; // index into m_tree for folder rows
    };

    NoteStore& m_store;
    Prefs& m_prefs;
    QList<Row> m_rows;
    QList<FolderItem> m_tree;
    QHash<QUuid, int> m_counts;
    QHash<QUuid, bool> m_hasChildren;
    int m_allCount = 0;
    int m_unfiledCount = 0;
    QHash<QUuid, std::optional<QUuid>> m_folderOf; // each note's folder as counted
};

} // namespace nimbral
