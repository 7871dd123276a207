#include "platform/FilePieces.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace nimbral {
namespace {

constexpr size_t chunkBytes = 1 << 20;

bool writeAll(int fd, const char* data, qint64 length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, size_t(length));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        length -= written;
    }
    return true;
}

// Through a buffer, where the kernel cannot copy between the two files itself.
bool copyThroughMemory(int from, qint64 offset, qint64 length, int to) {
    std::vector<char> buffer(std::min<size_t>(chunkBytes, size_t(length)));
    while (length > 0) {
        const ssize_t count = ::pread(from, buffer.data(), std::min(buffer.size(), size_t(length)), off_t(offset));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            if (count == 0) errno = ESTALE; // cut short since it was written
            return false;
        }
        if (!writeAll(to, buffer.data(), count)) return false;
        offset += count;
        length -= count;
    }
    return true;
}

bool copyRange(int from, qint64 offset, qint64 length, int to) {
    loff_t position = offset;
    while (length > 0) {
        const ssize_t count = ::copy_file_range(from, &position, to, nullptr, size_t(length), 0);
        if (count > 0) {
            length -= count;
            continue;
        }
        if (count == 0) {
            errno = ESTALE;
            return false;
        }
        if (errno == EINTR) continue;
        // Older kernels and some file systems copy only within one file system, or not at all.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
            return copyThroughMemory(from, position, length, to);
        return false;
    }
    return true;
}

} // namespace

FilePieces::FilePieces(QByteArray bytes)
    : m_bytes(std::move(bytes)) {
    addHeld(0, m_bytes.size());
}

FilePieces::FilePieces(std::shared_ptr<const FileSource> source)
    : m_source(std::move(source)) {}

void FilePieces::append(QByteArrayView bytes) {
    appendWith([bytes](QByteArray& out) { out.append(bytes); });
}

void FilePieces::addHeld(qint64 offset, qint64 length) {
    if (length == 0) return;
    m_size += length;
    // Held bytes are appended in order, so the last held piece, when last, ends where these begin.
    if (!m_pieces.isEmpty() && !m_pieces.last().copied) {
        m_pieces.last().length += length;
        return;
    }
    m_pieces.append({false, offset, length});
}

void FilePieces::copy(qint64 offset, qint64 length) {
    if (length == 0) return;
    m_size += length;
    if (!m_pieces.isEmpty() && m_pieces.last().copied &&
        m_pieces.last().offset + m_pieces.last().length == offset) {
        m_pieces.last().length += length;
        return;
    }
    m_pieces.append({true, offset, length});
}

bool FilePieces::writeTo(int fd) const {
    const bool copies = std::any_of(m_pieces.cbegin(), m_pieces.cend(), [](const Piece& p) { return p.copied; });
    const auto sourceIntact = [&] {
        if (!copies || (m_source && m_source->unchanged())) return true;
        errno = ESTALE;
        return false;
    };
    if (!sourceIntact()) return false;
    for (const Piece& piece : m_pieces) {
        const bool written = piece.copied ? copyRange(m_source->fd(), piece.offset, piece.length, fd)
                                          : writeAll(fd, m_bytes.constData() + piece.offset, piece.length);
        if (!written) return false;
    }
    // A write into the source while it was copied would have mixed two states of it.
    return sourceIntact();
}

} // namespace nimbral
