#include "app/SingleInstance.h"

#include "base/SystemLog.h"
#include "platform/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbral {
namespace {

constexpr int connectTimeoutMs = 1000;
// How often a waiting start looks again whether the holder answered or ended.
constexpr int answerSliceMs = 1000;
// How long a later start waits for a holder that does not listen: one still starting up on a busy
// computer, or one that could not make its socket.
constexpr int listenWaitMs = 60000;
constexpr int retryMs = 100;
// A later start sends its whole message at once; a connection still open after this is dropped.
constexpr int connectionLifeMs = 3000;
const QByteArray taken = QByteArrayLiteral("ok\n");

// Arguments travel one per line, an empty line ends them.
QByteArray encode(const QStringList& arguments) {
    QByteArray bytes;
    for (const QString& argument : arguments)
        bytes += QString(argument).replace(u'\n', u' ').toUtf8() + '\n';
    return bytes + '\n';
}

// The data folder, made private when it is new, by the name links and "." do not change.
QString canonicalFolder(const QString& folder) {
    QDir().mkpath(QFileInfo(folder).absolutePath());
    mkdir(QFile::encodeName(folder).constData(), 0700);
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir(folder).absolutePath() : canonical;
}

} // namespace

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent)
    , m_folder(canonicalFolder(dataFolder)) {
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() {
    if (m_lock >= 0) close(m_lock);
}

QString SingleInstance::socketPath(const QString& dataFolder) {
    const std::optional<QString> runtime = PrivateFolder::make(QStringLiteral("Nimbral"));
    if (!runtime) return {};
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(canonicalFolder(dataFolder)), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QDir(*runtime).filePath(QStringLiteral("instance-%1.socket").arg(QString::fromLatin1(key)));
}

SingleInstance::Start SingleInstance::begin(const QStringList& arguments) {
    const QByteArray message = encode(arguments);
    QString path;
    QDeadlineTimer listening(listenWaitMs);
    for (;;) {
        switch (claim()) {
        case Claim::ours:
            return Start::first;
        case Claim::unavailable:
            SystemLog::write(
                QStringLiteral("cannot lock the data folder %1; running without the lock").arg(m_folder));
            return Start::first;
        case Claim::others:
            break;
        }
        if (path.isEmpty()) path = socketPath(m_folder);
        if (path.isEmpty() || message.size() > messageLimit) {
            SystemLog::write(
                QStringLiteral("already running on %1 and cannot be reached; this start ends").arg(m_folder));
            return Start::refused;
        }
        if (deliver(path, message) == Delivery::taken) return Start::handedOver;
        if (listening.hasExpired()) {
            SystemLog::write(
                QStringLiteral("the program running on %1 does not listen; this start ends").arg(m_folder));
            return Start::refused;
        }
        QThread::msleep(retryMs);
    }
}

SingleInstance::Delivery SingleInstance::deliver(const QString& path, const QByteArray& message) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(connectTimeoutMs)) return Delivery::unanswered;
    socket.write(message);
    socket.flush();
    // The same connection is waited on as long as the holder lives, so a holder that was stopped
    // takes the arguments once, when it goes on.
    QByteArray answer;
    while (!answer.endsWith('\n')) {
        if (socket.waitForReadyRead(answerSliceMs)) {
            answer += socket.readAll();
            continue;
        }
        if (socket.state() != QLocalSocket::ConnectedState || claim() != Claim::others) break;
        if (!m_toldWaiting)
            SystemLog::write(QStringLiteral("the program running on %1 does not answer yet; waiting for it")
                                 .arg(m_folder));
        m_toldWaiting = true;
    }
    return answer == taken ? Delivery::taken : Delivery::unanswered;
}

// The lock is never given back while the program runs; the system drops it when the program ends,
// however it ends. Programs started by this one do not inherit it.
SingleInstance::Claim SingleInstance::claim() {
    if (m_lock >= 0) return Claim::ours;
    const QByteArray lockPath = QFile::encodeName(m_folder + QStringLiteral("/instance.lock"));
    const int fd = open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    if (m_lock < 0) return false;
    const QString path = socketPath(m_folder);
    if (path.isEmpty()) return false;
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, this program is the only one that may own the socket: one found there is
    // a crashed program's.
    QLocalServer::removeServer(path);
    if (m_server.listen(path)) return true;
    SystemLog::write(QStringLiteral("cannot listen for later starts: ") + m_server.errorString());
    return false;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        // Qt stops reading once its buffer holds more than a message may, so a flood costs nothing.
        socket->setReadBufferSize(messageLimit + 1);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        QTimer::singleShot(connectionLifeMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    }
}

void SingleInstance::read(QLocalSocket* socket) {
    if (socket->bytesAvailable() > messageLimit) {
        SystemLog::write(QStringLiteral("a message from a later start was too long and was dropped"));
        socket->abort();
        socket->deleteLater();
        return;
    }
    const QByteArray bytes = socket->peek(socket->bytesAvailable());
    if (!bytes.endsWith("\n\n") && bytes != "\n") return;
    socket->readAll();
    QStringList arguments;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty()) arguments.append(QString::fromUtf8(line));
    emit argumentsReceived(arguments);
    socket->write(taken);
    socket->flush();
}

} // namespace nimbral
