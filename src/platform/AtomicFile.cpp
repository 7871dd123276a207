/*
 * Both write overloads funnel into one folder-relative write, and read takes a file's bytes
 * through FileRead.
 */
#include "platform/AtomicFile.h"

#include "platform/FileRead.h"
#include "platform/FolderHandle.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace nimbral::AtomicFile {

std::optional<QString> write(const QString& path, const QByteArray& bytes) {
    return write(path, QList<QByteArrayView>{bytes});
}

std::optional<QString> write(const QString& path, const QList<QByteArrayView>& pieces) {
    const QFileInfo info(path);
    QString error;
    // Links in the folder part of the path are followed; only the final file name is handed to the
    // folder's write.
    const auto folder = FolderHandle::open(info.absolutePath(), FolderHandle::Links::follow, &error);
    if (!folder) return error;
    return folder->write(info.fileName(), pieces);
}

std::optional<QByteArray> read(const QString& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer, so FileRead::of can refuse
    // it as not regular.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    FileRead file = FileRead::of(fd);
    ::close(fd);
    if (!file.isRead()) return std::nullopt;
    return std::move(file.bytes);
}

} // namespace nimbral::AtomicFile
