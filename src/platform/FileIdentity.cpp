/*
 * Builds a FileIdentity from one stat call, either on a descriptor or from a result already in
 * hand.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace nimbral {

std::optional<FileIdentity> FileIdentity::of(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return of(info);
}

FileIdentity FileIdentity::of(const struct stat& info) {
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), qint64(info.st_ctim.tv_sec),
            qint64(info.st_ctim.tv_nsec)};
}

} // namespace nimbral
