#include "store/DateSections.h"

#include "store/DateSectionTitles.h"
#include "store/NoteListing.h"

#include <numeric>

namespace nimbral {

QList<NoteSection> dateSections(const QList<Note>& notes) {
    return dateSections(notes, Dates::now());
}

QList<NoteSection> dateSections(const QList<Note>& notes, Date now) {
    std::vector<qsizetype> order(size_t(notes.size()));
    std::iota(order.begin(), order.end(), 0);
    return NoteListing::byDate(notes, order, now).noteSections();
}

QString dateSectionTitle(Date date, Date now) {
    return DateSectionTitles(now).title(date);
}

} // namespace nimbral
