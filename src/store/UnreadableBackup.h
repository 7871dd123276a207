#pragma once

#include "platform/FileRead.h"

#include <QString>
#include <optional>

namespace nimbral {
class FolderHandle;
} // namespace nimbral

namespace nimbral::UnreadableBackup {

// Unreadable files are kept under a free name in their folder: `stem`, "-unreadable-" and the time
// in seconds since 1970, then ".json"; "-2", "-3"... follow the time when that name is taken. No
// sync client's conflict-copy pattern matches these names, and a name taken by anything, a link
// included, is never written through.

// Keeps `bytes`, read from a file that did not decode; the backup's path, or nothing.
std::optional<QString> copy(const FolderHandle& folder, const QString& stem, QByteArrayView bytes);
// Moves the file `name` aside without reading it; the backup's path, or nothing.
std::optional<QString> moveAside(const FolderHandle& folder, const QString& stem, const QString& name);

// Deals with the data file `name` ("notes.json", "folders.json") that exists but did not read, or
// read and did not decode with `decodeError`: a copy is kept of what read, a file too large to read
// is moved aside, and anything else (a link, a folder) is left as it is. Writes one log line and
// gives the reason, for a message.
QString setAside(const FolderHandle& folder, const QString& name, const FileRead& file,
                 const QString& decodeError);

} // namespace nimbral::UnreadableBackup
