#pragma once

#include "model/Note.h"

#include <QLocale>
#include <vector>

namespace nimbral {

// Finds the notes whose title, or failing that plain text, contains a query, ignoring case the way
// the user's language does. Each note's case-folded title and plain text are kept between searches
// so that a keystroke only scans text; an entry is used only while the note's title and content
// are still those it was made from, so edits through any path are seen.
class NoteSearch {
public:
    explicit NoteSearch(QLocale locale = QLocale());

    // The notes that contain `query`, in the order given.
    QList<Note> matches(const QList<Note>& notes, const QString& query);
    // Whether each note contains `query`: one flag per note, so a caller can pick from its own list
    // without copying notes it then sorts or drops.
    std::vector<bool> matching(const QList<Note>& notes, const QString& query);

    // The text with case differences removed by the rules of the locale's language, in UTF-8.
    static QByteArray fold(const QString& text, const QLocale& locale);

private:
    struct Entry {
        Note source;
        QByteArray title;               // folded, in UTF-8
        std::optional<QByteArray> text; // made the first time the title alone does not match
        bool textHoldsTitle = false;    // the text begins with the title, so scanning it covers both
    };

    // Whether the entry's title, or failing that its text, contains the folded query.
    bool holds(Entry& entry, const QByteArray& needle) const;

    void refresh(const QList<Note>& notes);

    QLocale m_locale;
    // The list the entries were made for, one entry per note. Holding it keeps its data shared, so
    // any change to the caller's list detaches it and shows here as a different data pointer.
    QList<Note> m_notes;
    std::vector<Entry> m_entries;
    // The latest searches over these entries, oldest first, for the next keystrokes.
    struct RecentSearch {
        QByteArray needle;
        std::vector<bool> found;
    };
    std::vector<RecentSearch> m_recent;
};

} // namespace nimbral
