#pragma once

#include <QString>

namespace nimbral::UnreadableBackup {

// A free path in `folder` to keep an unreadable notes file under: "notes-unreadable-" and the time
// in seconds since 1970, then ".json"; "-2", "-3"... follow the time when that name is taken. No
// sync client's conflict-copy pattern matches these names.
QString freePath(const QString& folder);

} // namespace nimbral::UnreadableBackup
