#pragma once

#include "model/Folder.h"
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
// when notes, folders, the filter or the search change; when the listed notes stay the same, only
// the rows whose note changed are refreshed, so an edit to one note, or a search keystroke that
// lists the same notes, does not lay out 10,000 rows again.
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
        int note;  // -1 for the section's title
        int lines; // the row's LineCountRole, kept because layout asks it of every row
        bool operator==(const Row&) const = default;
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
};

} // namespace nimbral
