#pragma once

#include "store/NoteSection.h"

namespace nimbral {

// Notes grouped into runs of equal date titles, in the order given: "Pinned" for pinned notes,
// otherwise the title of the note's `updated` date against the current time.
QList<NoteSection> dateSections(const QList<Note>& notes);
QList<NoteSection> dateSections(const QList<Note>& notes, Date now);

// The title of the date section `date` falls into, seen from `now`, in the user's calendar, time
// zone and locale.
QString dateSectionTitle(Date date, Date now);

} // namespace nimbral
