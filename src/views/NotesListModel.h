#pragma once

#include "store/NoteListing.h"

#include <QAbstractListModel>
#include <QHash>

namespace nimbral {

class NoteStore;

// The notes list as rows: each section's title, then its notes. Rebuilt from the store's sections
// when notes, folders, the filter or the search change; when the listed notes stay the same, only
// their contents are refreshed, so an edit to one note does not lay out 10,000 rows again.
class NotesListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        IsSectionRole = Qt::UserRole + 1,
        NoteIDRole,
        SnippetRole,
        DateRole,
        FolderNameRole,
        LineCountRole, // 0 for a section title, else 2, or 3 with a folder line; asked of every row on layout
        PinnedRole,
        KindRole,
    };

    explicit NotesListModel(NoteStore& store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction | Qt::CopyAction; }

    int noteCount() const { return m_noteCount; }
    // The row of a listed note, or -1.
    int rowOf(const std::optional<QUuid>& id) const;
    const Note* note(int row) const;
    bool isSection(int row) const;

public Q_SLOTS:
    void refresh();

private:
    struct Row {
        int section;
        int note; // -1 for the section's title
    };

    NoteStore& m_store;
    NoteListing m_listing;
    QList<Row> m_rows;
    mutable QHash<QUuid, int> m_rowOfNote; // made on the first look-up after the rows change
    QHash<QUuid, QString> m_folderNames;   // filled only where rows show their folder
    int m_noteCount = 0;
};

} // namespace nimbral
