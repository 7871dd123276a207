#include "app/SingleInstance.h"

#include "base/SystemLog.h"

#include <QDir>
#include <QLocalSocket>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbral {
namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 5000;
const QByteArray taken = QByteArrayLiteral("ok\n");

// Arguments travel one per line, an empty line ends them.
QByteArray encode(const QStringList& arguments) {
    QByteArray bytes;
    for (const QString& argument : arguments)
        bytes += QString(argument).replace(u'\n', u' ').toUtf8() + '\n';
    return bytes + '\n';
}

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent) {
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

QString SingleInstance::socketPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime + QStringLiteral("/nimbral.socket");
    const QString folder = QDir::tempPath() + QStringLiteral("/nimbral-") + QString::number(getuid());
    const QByteArray encoded = QFile::encodeName(folder);
    mkdir(encoded.constData(), 0700);
    struct stat info {};
    // A folder someone else made, or left open to others, is not used.
    if (lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0)
        return {};
    return folder + QStringLiteral("/nimbral.socket");
}

bool SingleInstance::handOver(const QStringList& arguments) {
    const QString path = socketPath();
    if (path.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(connectTimeoutMs)) return false;
    socket.write(encode(arguments));
    if (!socket.waitForBytesWritten(connectTimeoutMs)) return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(answerTimeoutMs))
        answer += socket.readAll();
    return answer == taken;
}

bool SingleInstance::listen() {
    const QString path = socketPath();
    if (path.isEmpty()) return false;
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(path)) return true;
    // Nobody answered on it (handOver came first), so the socket is a crashed program's.
    QLocalServer::removeServer(path);
    if (m_server.listen(path)) return true;
    SystemLog::write(QStringLiteral("cannot listen for later starts: ") + m_server.errorString());
    return false;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray bytes = socket->peek(socket->bytesAvailable());
            if (!bytes.endsWith("\n\n") && bytes != "\n") return;
            socket->readAll();
            QStringList arguments;
            for (const QByteArray& line : bytes.split('\n'))
                if (!line.isEmpty()) arguments.append(QString::fromUtf8(line));
            emit argumentsReceived(arguments);
            socket->write(taken);
            socket->flush();
        });
    }
}

} // namespace nimbral
