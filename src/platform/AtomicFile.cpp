#include "platform/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

namespace nimbral::AtomicFile {

std::optional<QString> write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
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
