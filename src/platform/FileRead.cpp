/*
 * Reads a whole regular file into memory in one pass, refusing anything over a size limit tied to
 * free memory.
 */
#include "platform/FileRead.h"

#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbral {
namespace {

// 2^30 bytes, 1 GiB: the cap even when far more memory is free.
constexpr qint64 largestFile = qint64(1) << 30;

// MemAvailable from /proc/meminfo in bytes; nothing when it cannot be read.
std::optional<qint64> availableMemory() {
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (!line.startsWith("MemAvailable:")) continue;
        bool ok = false;
        // "MemAvailable:" is 13 characters, so "MemAvailable:   8000000 kB" leaves "8000000 kB"
        // after trimming, whose first word gives 8000000 KiB, or 8192000000 bytes.
        const qint64 kib = line.mid(13).trimmed().split(' ').first().toLongLong(&ok);
        if (ok) return kib * 1024;
    }
    return std::nullopt;
}

} // namespace

QString FileRead::reason() const {
    switch (status) {
    case Status::read:
        return {};
    case Status::missing:
        return QCoreApplication::translate("FileRead", "it does not exist");
    case Status::notRegular:
        return QCoreApplication::translate("FileRead", "it is a link, a folder or a device, not a file");
    case Status::tooLarge:
        return QCoreApplication::translate("FileRead", "it is too large to read");
    case Status::failed:
        break;
    }
    // Status::failed breaks out of the switch, so every path, even an out-of-range status, returns
    // a reason.
    return QCoreApplication::translate("FileRead", "it could not be read");
}

qint64 FileRead::sizeLimit() {
    // With 512 MiB available the limit is 512 MiB; when /proc/meminfo cannot be read it is 1 GiB.
    return std::min(largestFile, availableMemory().value_or(largestFile));
}

FileRead FileRead::of(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return {Status::failed, {}};
    if (!S_ISREG(info.st_mode)) return {Status::notRegular, {}};
    // Checked before any allocation, so an oversized file never reserves memory.
    if (info.st_size > sizeLimit()) return {Status::tooLarge, {}};
    const auto size = qsizetype(info.st_size);
    // The identity comes from the same stat as the size, taken before reading, so it describes the
    // state the reader set out to read.
    FileRead result{Status::read, {}, FileIdentity::of(info)};
    try {
        // The padding is reserved but not part of the size, so parsers may read past the end
        // without a reallocation.
        result.bytes.reserve(size + AtomicFile::readPadding);
        result.bytes.resize(size);
    } catch (const std::bad_alloc&) {
        // A failed allocation is reported as too large rather than as a read failure.
        return {Status::tooLarge, {}};
    }
    qsizetype done = 0;
    while (done < size) {
        // pread reads at an explicit offset, so the descriptor's own position is neither used nor
        // moved.
        const ssize_t count = ::pread(fd, result.bytes.data() + done, size_t(size - done), off_t(done));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return {Status::failed, {}};
        // Cut while being read: what is there now is the file.
        if (count == 0) break;
        done += count;
    }
    // Drops the tail that was never filled when the file shrank during the read; growth after the
    // stat is not read.
    result.bytes.truncate(done);
    return result;
}

} // namespace nimbral
