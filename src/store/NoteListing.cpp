/*
 * Turns the notes list's sections into positions in one list of notes, either from sections that
 * carry their own notes or as date runs over a given order, and expands them back.
 */
#include "store/NoteListing.h"

#include "store/DateSectionTitles.h"

#include <QCoreApplication>

namespace nimbral {

NoteListing NoteListing::of(const QList<NoteSection>& sections) {
    NoteListing listing;
    for (const NoteSection& section : sections) {
        Section positions{section.id, section.title, {}};
        for (const Note& note : section.notes) {
            // The position is the index the note is about to get, so the first note of the first
            // section gets 0.
            positions.notes.append(listing.notes.size());
            listing.notes.append(note);
        }
        listing.sections.append(std::move(positions));
    }
    return listing;
}

NoteListing NoteListing::byDate(QList<Note> notes, const std::vector<DisplayOrder::Key>& order, Date now) {
    DateSectionTitles titles(now);
    NoteListing listing{std::move(notes), {}};
    for (const DisplayOrder::Key& key : order) {
        QString title =
            key.pinned ? QCoreApplication::translate("NoteListing", "Pinned") : titles.title(key.updated);
        // Only a change of title opens a section: keys pinned, pinned, then two on one day give
        // two sections of two. The title also serves as the id.
        if (listing.sections.isEmpty() || listing.sections.last().title != title)
            listing.sections.append({title, title, {}});
        listing.sections.last().notes.append(key.index);
    }
    return listing;
}

QList<NoteSection> NoteListing::noteSections() const {
    QList<NoteSection> out;
    for (const Section& section : sections) {
        NoteSection copy{section.id, section.title, {}};
        for (const qsizetype i : section.notes)
            copy.notes.append(notes[i]);
        out.append(std::move(copy));
    }
    return out;
}

} // namespace nimbral
