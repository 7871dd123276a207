#pragma once

#include "model/Folder.h"
#include "store/NoteChange.h"
#include "store/NoteListing.h"

#include <QAbstractListModel>
#include <QDate>
#include <QHash>
#include <QTimer>
#include <utility>
#include <vector>

namespace nimbral {

class NoteStore;

// The notes list as rows: each section's title, then its notes. Rebuilt from the store's sections
// when folders, the filter or the search change; when the listed notes stay the same, only the
// rows whose note changed are refreshed, so a search keystroke that lists the same notes does not
// lay out 10,000 rows again. A change of a few notes moves, inserts and removes just their rows
// (and the section titles that come or go), so the list keeps its place and its selection.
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
    // True while rows are moved, inserted or removed one by one for a change of notes: a current
    // row that goes then is no choice of the user's.
    bool isChangingRows() const { return m_changingRows; }

public Q_SLOTS:
    void refresh();

Q_SIGNALS:
    // Rows were moved, inserted or removed one by one, and the list reads whole again.
    void rowsRearranged();

private:
    struct Row {
        int section;
        int note;  // -1 for the section's title
        int lines; // the row's LineCountRole, kept because layout asks it of every row
        bool operator==(const Row&) const = default;
    };
    // A row's identity across listings: a section's id, or a note's.
    struct RowKey {
        QString section;
        QUuid note;
        bool operator==(const RowKey&) const = default;
        friend size_t qHash(const RowKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.section, key.note);
        }
    };
    struct Snippet {
        Note source;
        QString text;
    };

    // Whether the folders or whether rows show them changed; then the names and lines are redone.
    bool updateFolderLines(const QList<Note>& notes);
    const QString& snippet(const Note& note) const;
    QList<Row> rowsOf(const NoteListing& listing) const;
    void indexRows();
    void followChange(const NoteChange& change);
    // Takes `listing` with a reset, unless it lists the same rows.
    void take(NoteListing listing, const QSet<QUuid>& changed);
    // Takes `listing` by moving, inserting and removing the rows of the `changed` notes and of the
    // sections; false, having changed nothing, when the other rows would not keep their order or
    // so many rows would move that one reset costs less.
    bool moveRows(NoteListing& listing, const QList<Row>& rows, const QSet<QUuid>& changed);
    QList<RowKey> keysOf(const NoteListing& listing, const QList<Row>& rows) const;
    bool sameNotesListed(const NoteListing& listing) const;
    // Date sections and short dates are told relative to today, so a new day lists and paints anew.
    // Looked at every minute rather than timed to midnight: a sleeping machine stops timers.
    void checkTheDay();
    // The first and last rows whose note differs from the one listed before, or {-1, -1}.
    std::pair<int, int> changedRows(const NoteListing& listing) const;

    NoteStore& m_store;
    QTimer* m_dayCheck;
    QDate m_today;
    NoteListing m_listing;
    QList<Row> m_rows;
    std::vector<int> m_rowAt;            // the row of each note of the listing's list, by position, or -1
    QHash<QUuid, QString> m_folderNames; // filled only where rows show their folder
    // The line count of each note of the listing's list, by position: redone when that list, the
    // folders or whether rows show folders change, not on every keystroke of a search.
    std::vector<quint8> m_noteLines;
    QList<Folder> m_linedFolders; // held so that any change to the folders shows as another data pointer
    bool m_showsFolders = false;
    // Made from a note's whole plain text, so kept per note until its text changes.
    mutable QHash<QUuid, Snippet> m_snippets;
    int m_noteCount = 0;
    bool m_changingRows = false;
};

} // namespace nimbral
