#pragma once

#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QString>

namespace nimbral {

// What reading one whole file found. Files come from other computers too, so a read refuses what
// is not a regular file and what is too large to hold in memory, rather than failing later.
struct FileRead {
    enum class Status { read, missing, notRegular, tooLarge, failed };

    Status status = Status::missing;
    // The file's bytes when read, with AtomicFile::readPadding spare capacity behind them for
    // parsers that read a few bytes past the end.
    QByteArray bytes;
    // The state of the file the bytes were read from.
    FileIdentity identity;

    bool isRead() const { return status == Status::read; }
    // Whether something is there under the name, readable or not.
    bool exists() const { return status != Status::missing; }
    // Why the file was not read, for a log line or a message.
    QString reason() const;

    // Reads the open descriptor `fd` from its start; never closes it.
    static FileRead of(int fd);
    // The largest file read: 1 GiB, or the memory available now when that is less.
    static qint64 sizeLimit();
};

} // namespace nimbral
