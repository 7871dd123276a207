#pragma once

#include <QtGlobal>
#include <optional>

struct stat;

namespace nimbral {

// What tells one state of a file from another without reading it: the file itself and the time of
// its last change. The kernel sets that time on every write and no program can set it back, so an
// equal identity means the same bytes.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;

    // The identity of the open descriptor's file; nothing when it cannot be asked.
    static std::optional<FileIdentity> of(int fd);
    static FileIdentity of(const struct stat& info);
};

} // namespace nimbral
