#pragma once

#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>

namespace nimbral::bench {

// Writes the file and gives it a modification date of its own, as another computer's write has.
inline void writeAsAnotherComputer(const QString& path, const QByteArray& bytes, qint64 stamp) {
    AtomicFile::write(path, bytes);
    const timespec times[2] = {{stamp, 0}, {stamp, 0}};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

} // namespace nimbral::bench
