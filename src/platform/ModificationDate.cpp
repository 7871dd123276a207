/*
 * Reads modification times at nanosecond precision from stat, and the coarse realtime clock for
 * comparing against them.
 */
#include "platform/ModificationDate.h"

#include <QFile>
#include <sys/stat.h>
#include <time.h>

namespace nimbral {

std::optional<ModificationDate> ModificationDate::of(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    // stat follows a link, so a link gives its target's date.
    return ModificationDate{info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

ModificationDate ModificationDate::fileClockNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return ModificationDate{now.tv_sec, now.tv_nsec};
}

} // namespace nimbral
