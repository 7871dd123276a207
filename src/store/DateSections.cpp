#include "store/DateSections.h"

#include "store/DateSectionTitles.h"

namespace nimbral {

QList<NoteSection> dateSections(const QList<Note>& notes) {
    return dateSections(notes, Dates::now());
}

QList<NoteSection> dateSections(const QList<Note>& notes, Date now) {
    DateSectionTitles titles(now);
    QList<NoteSection> sections;
    for (const Note& note : notes) {
        QString title = note.pinned ? QStringLiteral("Pinned") : titles.title(note.updated);
        if (sections.isEmpty() || sections.last().title != title) sections.append({title, title, {}});
        sections.last().notes.append(note);
    }
    return sections;
}

QString dateSectionTitle(Date date, Date now) {
    return DateSectionTitles(now).title(date);
}

} // namespace nimbral
