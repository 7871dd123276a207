#include "platform/PrivateFolder.h"

#include "base/SystemLog.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbral::PrivateFolder {
namespace {

std::optional<QString> fail(const QString& path, const QString& reason) {
    SystemLog::write(QStringLiteral("not using %1 for shared files: %2").arg(path, reason));
    return std::nullopt;
}

} // namespace

std::optional<QString> make(const QString& name) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString path = !runtime.isEmpty() && QDir(runtime).exists()
                             ? QDir(runtime).filePath(name)
                             : QDir(QDir::tempPath()).filePath(name + u'-' + QString::number(getuid()));
    const QByteArray native = QFile::encodeName(path);
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return fail(path, QString::fromLocal8Bit(strerror(errno)));
    // The folder may have been there before: someone else could have made it to read what is
    // written into it, so it is checked without following a link.
    struct stat info {};
    if (lstat(native.constData(), &info) != 0) return fail(path, QString::fromLocal8Bit(strerror(errno)));
    if (!S_ISDIR(info.st_mode)) return fail(path, QStringLiteral("not a folder"));
    if (info.st_uid != getuid()) return fail(path, QStringLiteral("owned by another user"));
    if ((info.st_mode & 077) != 0) return fail(path, QStringLiteral("open to other users"));
    return path;
}

} // namespace nimbral::PrivateFolder
