#include "app/SingleInstance.h"

#include "base/SystemLog.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbral {
namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 5000;
// How long a later start waits for a program that holds the lock but does not listen yet.
constexpr int startUpWaitMs = 15000;
constexpr int startUpPollMs = 50;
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

SingleInstance::~SingleInstance() {
    if (m_lock >= 0) close(m_lock);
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
    const QDeadlineTimer deadline(startUpWaitMs);
    for (;;) {
        const Delivery delivery = deliver(path, arguments);
        if (delivery != Delivery::nobody) return delivery == Delivery::taken;
        if (claim(path) != Claim::others) return false;
        if (deadline.hasExpired()) {
            SystemLog::write(QStringLiteral("the running program does not answer; starting another"));
            return false;
        }
        QThread::msleep(startUpPollMs);
    }
}

SingleInstance::Delivery SingleInstance::deliver(const QString& path, const QStringList& arguments) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(connectTimeoutMs)) return Delivery::nobody;
    socket.write(encode(arguments));
    if (!socket.waitForBytesWritten(connectTimeoutMs)) return Delivery::refused;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(answerTimeoutMs))
        answer += socket.readAll();
    return answer == taken ? Delivery::taken : Delivery::refused;
}

// The lock is never given back while the program runs; the system drops it when the program ends,
// however it ends. Programs started by this one do not inherit it.
SingleInstance::Claim SingleInstance::claim(const QString& path) {
    if (m_lock >= 0) return Claim::ours;
    const QByteArray lockPath = QFile::encodeName(path + QStringLiteral(".lock"));
    const int fd = open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Claim::unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? Claim::others : Claim::unavailable;
    }
    m_lock = fd;
    return Claim::ours;
}

bool SingleInstance::listen() {
    const QString path = socketPath();
    if (path.isEmpty()) return false;
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // Only the lock's holder clears a socket left behind; anyone else could cut off a live one.
    if (claim(path) != Claim::others) QLocalServer::removeServer(path);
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
