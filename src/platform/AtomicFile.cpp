#include "platform/AtomicFile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/uio.h>
#include <vector>

namespace nimbral::AtomicFile {
namespace {

// Writes every piece with as few system calls as the kernel allows; false on an error.
bool writePieces(int fd, const QList<QByteArrayView>& pieces) {
    std::vector<iovec> vectors;
    vectors.reserve(size_t(pieces.size()));
    for (const QByteArrayView piece : pieces)
        if (!piece.isEmpty()) vectors.push_back({const_cast<char*>(piece.constData()), size_t(piece.size())});
    size_t next = 0;
    while (next < vectors.size()) {
        const int count = int(std::min<size_t>(vectors.size() - next, IOV_MAX));
        ssize_t written = ::writev(fd, vectors.data() + next, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Skip what was written, which may end inside a piece.
        while (written > 0) {
            iovec& current = vectors[next];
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

std::optional<QString> write(const QString& path, const QByteArray& bytes) {
    return write(path, QList<QByteArrayView>{bytes});
}

std::optional<QString> write(const QString& path, const QList<QByteArrayView>& pieces) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    if (!writePieces(file.handle(), pieces)) {
        const QString error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

std::optional<QByteArray> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = file.size();
    QByteArray bytes;
    bytes.reserve(size + readPadding);
    bytes.resize(size);
    if (size > 0 && file.read(bytes.data(), size) != size) return std::nullopt;
    return bytes;
}

} // namespace nimbral::AtomicFile
