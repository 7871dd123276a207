#pragma once

#include "model/Note.h"

#include <QHash>
#include <QLocale>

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

    // The text with case differences removed by the rules of the locale's language.
    static QString fold(const QString& text, const QLocale& locale);

private:
    struct Entry {
        Note source;
        QString title;
        std::optional<QString> text; // made the first time the title alone does not match
        quint64 generation = 0;
    };

    Entry& entryFor(const Note& note);

    QLocale m_locale;
    QHash<QUuid, Entry> m_cache;
    quint64 m_generation = 0;
};

} // namespace nimbral
