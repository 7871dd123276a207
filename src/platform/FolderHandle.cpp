/*
 * Works on files relative to one open folder descriptor with the *at system calls, so a name is
 * looked up inside that folder even if its path is later renamed or replaced. Opens of names pass
 * O_NOFOLLOW, so a link under a name fails the call with ELOOP instead of being followed.
 * Replacing a file goes through replace: an exclusively created hidden temporary is filled by a
 * callback, synced and renamed over the name, and on any failure it is unlinked so the name keeps
 * its old file. writePieces gathers byte pieces into batched writev calls and resumes after short
 * writes.
 */
#include "platform/FolderHandle.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace nimbral {
namespace {

// Owner read and write for files and owner-only entry for folders; the process umask can only
// narrow these further.
constexpr mode_t fileMode = 0600;
constexpr mode_t folderMode = 0700;

// Reads errno, so it must be called right after the failing call, before anything else can change
// it.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray native(const QString& name) {
    return QFile::encodeName(name);
}

// Writes every piece with as few system calls as the kernel allows; false on an error.
bool writePieces(int fd, const QList<QByteArrayView>& pieces) {
    // Empty pieces are left out, so each vector has a length above zero and the skipping loop
    // below always advances.
    std::vector<iovec> vectors;
    vectors.reserve(size_t(pieces.size()));
    for (const QByteArrayView piece : pieces)
        if (!piece.isEmpty()) vectors.push_back({const_cast<char*>(piece.constData()), size_t(piece.size())});
    size_t next = 0;
    while (next < vectors.size()) {
        // writev takes at most IOV_MAX vectors per call, so a longer list goes in batches, each
        // resuming where the last write stopped.
        const int count = int(std::min<size_t>(vectors.size() - next, IOV_MAX));
        ssize_t written = ::writev(fd, vectors.data() + next, count);
        if (written < 0) {
            // Interrupted by a signal before anything was written: the same batch is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // Skip what was written, which may end inside a piece.
        while (written > 0) {
            iovec& current = vectors[next];
            // Example: pieces of 4 and 6 bytes with 7 written; the first is skipped (7 becomes 3)
            // and the second is trimmed to its last 3 bytes.
            if (size_t(written) >= current.iov_len) {
                written -= ssize_t(current.iov_len);
                ++next;
            } else {
                current.iov_base = static_cast<char*>(current.iov_base) + written;
                current.iov_len -= size_t(written);
                written = 0;
            }
        }
    }
    return true;
}

} // namespace

std::optional<FolderHandle> FolderHandle::open(const QString& path, Links links, QString* error) {
    // O_DIRECTORY makes anything but a folder fail; O_NOFOLLOW, only with Links::refuse, turns a
    // link in the last component into ELOOP.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (links == Links::refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(native(path).constData(), flags);
    if (fd < 0) {
        if (error)
            *error = errno == ELOOP
                         ? QCoreApplication::translate("FolderHandle", "it is a link, not a folder")
                         : systemError();
        return std::nullopt;
    }
    return FolderHandle(fd, path);
}

bool FolderHandle::makePath(const QString& path) {
    const QByteArray full = native(path);
    // Calls mkdir on each prefix that ends before a '/' and on the full path: "/a/b" tries "/a",
    // then "/a/b". Folders already there give EEXIST and are passed over.
    for (qsizetype end = 1; end <= full.size(); ++end) {
        if (end < full.size() && full[end] != '/') continue;
        const QByteArray part = full.first(end);
        if (::mkdir(part.constData(), folderMode) != 0 && errno != EEXIST) return false;
    }
    // A plain file of that name also gives EEXIST, so the final stat checks that the whole path
    // really is a folder.
    struct stat info {};
    return ::stat(full.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

FolderHandle::FolderHandle(int fd, QString path)
    : m_fd(fd)
    , m_path(std::move(path)) {}

// The moved-from handle gets -1, so its destructor closes nothing.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path)) {}

FolderHandle::~FolderHandle() {
    if (m_fd >= 0) ::close(m_fd);
}

FileRead FolderHandle::read(const QString& name) const {
    // Non-blocking, so a pipe put in place of a file does not hang the open.
    const int fd = ::openat(m_fd, native(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ELOOP means a link sits under the name, reported as not regular rather than followed.
        if (errno == ENOENT) return {FileRead::Status::missing, {}};
        return {errno == ELOOP ? FileRead::Status::notRegular : FileRead::Status::failed, {}};
    }
    // FileRead::of never closes the descriptor, so it is closed here whatever the outcome.
    FileRead result = FileRead::of(fd);
    ::close(fd);
    return result;
}

bool FolderHandle::holds(const QString& name) const {
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW examines a link itself, so a link, even a dangling one, counts as held.
    return ::fstatat(m_fd, native(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

template <class Fill>
std::optional<QString> FolderHandle::replace(const QString& name, Fill&& fill,
                                             std::optional<FileSource>* written) const {
    QByteArray temporary;
    int fd = -1;
    // Readable too when it is kept as the source of the next write.
    const int access = written ? O_RDWR : O_WRONLY;
    // A hidden name of its own that no sync client's conflict pattern matches, made exclusively.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // Base-36 random suffix; O_EXCL turns a name clash into EEXIST, which tries a new name,
        // while any other error ends at once.
        temporary = '.' + native(name) + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::openat(m_fd, temporary.constData(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, fileMode);
        if (fd < 0 && errno != EEXIST) return systemError();
    }
    // All 100 attempted names were taken.
    if (fd < 0) return systemError();
    // Synced before the rename, so once the name points at the new file its bytes are already on
    // disk.
    const bool filled = fill(fd) && ::fsync(fd) == 0;
    std::optional<QString> failure = filled ? std::nullopt : std::optional(systemError());
    // Renamed only after a successful fill; renameat replaces whatever is under the name, a link
    // included, without following it.
    if (filled && ::renameat(m_fd, temporary.constData(), m_fd, native(name).constData()) != 0)
        failure = systemError();
    // On failure the temporary is closed and unlinked, so the name keeps what it held before.
    if (failure) {
        ::close(fd);
        ::unlinkat(m_fd, temporary.constData(), 0);
        return failure;
    }
    // Renaming may change the file's identity, so it is taken afterwards.
    const auto identity = written ? FileIdentity::of(fd) : std::nullopt;
    // When the identity cannot be taken the descriptor is just closed and `written` is left as it
    // was, though the write itself succeeded.
    if (identity)
        written->emplace(fd, *identity);
    else
        ::close(fd);
    return std::nullopt;
}

std::optional<QString> FolderHandle::write(const QString& name, const QList<QByteArrayView>& pieces) const {
    // Plain byte pieces: the written file is never kept open.
    return replace(name, [&pieces](int fd) { return writePieces(fd, pieces); }, nullptr);
}

std::optional<QString> FolderHandle::write(const QString& name, const FilePieces& pieces,
                                           std::optional<FileSource>* written) const {
    return replace(name, [&pieces](int fd) { return pieces.writeTo(fd); }, written);
}

std::optional<FileSource> FolderHandle::openSame(const QString& name, const FileIdentity& identity) const {
    // Opened non-blocking and without following links, as in read.
    const int fd = ::openat(m_fd, native(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Wrapped at once, so the descriptor is closed on every return path.
    FileSource file(fd, identity);
    // A file rewritten or replaced since `identity` was taken gives nothing.
    if (!file.unchanged()) return std::nullopt;
    return file;
}

bool FolderHandle::create(const QString& name, QByteArrayView bytes) const {
    // O_CREAT with O_EXCL fails on any existing name, a link included, so nothing present is ever
    // overwritten.
    const int fd = ::openat(m_fd, native(name).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, fileMode);
    if (fd < 0) return false;
    const bool written = writePieces(fd, {bytes}) && ::fsync(fd) == 0;
    ::close(fd);
    // A failed write or sync removes the half-made file, so false leaves no file behind.
    if (!written) ::unlinkat(m_fd, native(name).constData(), 0);
    return written;
}

bool FolderHandle::rename(const QString& from, const QString& to) const {
    // RENAME_NOREPLACE makes the rename fail when `to` exists instead of replacing it.
    return ::renameat2(m_fd, native(from).constData(), m_fd, native(to).constData(), RENAME_NOREPLACE) == 0;
}

bool FolderHandle::remove(const QString& name) const {
    // Flag 0 removes files and links; a folder is not removed.
    return ::unlinkat(m_fd, native(name).constData(), 0) == 0;
}

} // namespace nimbral
