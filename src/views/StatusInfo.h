#pragma once

#include "model/Note.h"

#include <QDateTime>

namespace nimbral::StatusInfo {

// The counts the status bar shows for a note, by its kind.
QString info(const Note& note);
// "Edited " and how long ago, in words: "Edited yesterday", "Edited 3 hours ago".
QString edited(Date date, const QDateTime& now = QDateTime::currentDateTime());

} // namespace nimbral::StatusInfo
