/*
 * Builds date-titled sections from notes by giving NoteListing::byDate one display key per note,
 * built in the list's own order.
 */
#include "store/DateSections.h"

#include "store/DateSectionTitles.h"
#include "store/NoteListing.h"

namespace nimbral {

QList<NoteSection> dateSections(const QList<Note>& notes) {
    return dateSections(notes, Dates::now());
}

QList<NoteSection> dateSections(const QList<Note>& notes, Date now) {
    std::vector<DisplayOrder::Key> order;
    order.reserve(size_t(notes.size()));
    for (qsizetype i = 0; i < notes.size(); ++i)
        order.push_back({notes[i].pinned, notes[i].updated, i});
    return NoteListing::byDate(notes, order, now).noteSections();
}

QString dateSectionTitle(Date date, Date now) {
    return DateSectionTitles(now).title(date);
}

} // namespace nimbral
