#pragma once

#include "model/Note.h"

#include <QDateTime>

namespace nimbral::NoteRow {

// The first line of the note's text that is not its title, or "No additional text".
QString snippet(const Note& note);
// A time for today, "Yesterday", a weekday within the week, else a short date.
QString shortDate(Date date, const QDateTime& now = QDateTime::currentDateTime());
// "1 note", "3 notes".
QString countText(int count);
// "Untitled" for a note without a title.
QString displayTitle(const Note& note);

} // namespace nimbral::NoteRow
