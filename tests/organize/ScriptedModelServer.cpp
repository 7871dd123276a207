/*
 * Runs a loopback HTTP server on its own thread that hands each complete request to a test script
 * and sends back the script's reply. ScriptedReply builders produce JSON bodies such as a model
 * list or a chat completion. The Listener reads requests off the sockets, records them under a
 * mutex through its owner, and then writes, drops or withholds the reply according to its kind.
 * The constructor blocks until the port is known, and tests read the recorded requests from their
 * own thread.
 */
#include "ScriptedModelServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>

namespace nimbral::test {

// A body that is not a JSON object gives an empty object.
QJsonObject ReceivedRequest::json() const {
    return QJsonDocument::fromJson(body).object();
}

ScriptedReply ScriptedReply::json(const QJsonObject& body, int status) {
    return raw(QJsonDocument(body).toJson(QJsonDocument::Compact), status);
}

ScriptedReply ScriptedReply::raw(QByteArray body, int status) {
    return {Kind::answer, status, std::move(body)};
}

ScriptedReply ScriptedReply::models(const QStringList& ids) {
    QJsonArray data;
    for (const QString& id : ids)
        data.append(QJsonObject{{"id", id}, {"object", "model"}});
    return json({{"object", "list"}, {"data", data}});
}

// Wraps the content as the text of a single assistant choice, with finish reason "stop", inside a
// chat.completion object.
ScriptedReply ScriptedReply::chat(const QByteArray& content) {
    const QJsonObject message{{"role", "assistant"}, {"content", QString::fromUtf8(content)}};
    const QJsonObject choice{{"index", 0}, {"message", message}, {"finish_reason", "stop"}};
    return json({{"object", "chat.completion"}, {"choices", QJsonArray{choice}}});
}

ScriptedReply ScriptedReply::chat(const QJsonObject& content) {
    // The JSON content is serialized compactly into the message string, so the client must parse
    // the content text itself.
    return chat(QJsonDocument(content).toJson(QJsonDocument::Compact));
}

// Lives on the server's thread: reads requests off the sockets and carries out the script's replies.
class ScriptedModelServer::Listener : public QObject {
public:
    explicit Listener(ScriptedModelServer& owner)
        : m_owner(owner) {}

    quint16 listen() {
        auto* server = new QTcpServer(this);
        // Listening on port 0 lets the system choose a free loopback port, which serverPort then
        // reports.
        server->listen(QHostAddress::LocalHost);
        connect(server, &QTcpServer::newConnection, this, [this, server] {
            // Drains every pending connection, since one newConnection signal can stand for
            // several.
            while (QTcpSocket* socket = server->nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
        return server->serverPort();
    }

private:
    void read(QTcpSocket* socket) {
        // The per-socket buffer gathers partial reads until a whole request has arrived;
        // operator[] creates it empty on the first read.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        ReceivedRequest request;
        const QList<QByteArray> lines = buffer.first(headerEnd).split('\n');
        // Lines are split on '\n' only, so trimming removes the trailing '\r'; "POST
        // /v1/chat/completions HTTP/1.1" gives the method and the path.
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            // Lines without a colon, or that start with one, are skipped; names are lowercased so
            // the content-length lookup matches any spelling.
            if (colon > 0)
                request.headers.insert(line.first(colon).trimmed().toLower(),
                                       line.sliced(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // A missing Content-Length counts as 0; e.g. headerEnd 100 and length 20 need at least 124
        // buffered bytes before the request is handled.
        if (buffer.size() < headerEnd + 4 + length) return;
        request.body = buffer.sliced(headerEnd + 4, length);
        // The buffer is dropped before replying, so a later request on the same socket starts
        // afresh.
        m_buffers.remove(socket);
        reply(socket, m_owner.m_script(m_owner.record(request)));
    }

    static void reply(QTcpSocket* socket, const ScriptedReply& reply) {
        switch (reply.kind) {
        case ScriptedReply::Kind::answer:
            socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(reply.status) +
                          " Scripted\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                          reply.body);
            // disconnectFromHost closes the socket only after the pending reply has been written.
            socket->disconnectFromHost();
            break;
        case ScriptedReply::Kind::hangUp:
            // Drops the connection at once without any response, so the client sees a connection
            // error.
            socket->abort();
            break;
        case ScriptedReply::Kind::silence:
            // Leaves the socket open and unanswered, so the client waits until its own timeout.
            break;
        }
    }

    ScriptedModelServer& m_owner;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

ScriptedModelServer::ScriptedModelServer(Script script)
    : m_script(std::move(script)) {
    m_listener = new Listener(*this);
    m_listener->moveToThread(&m_thread);
    m_thread.start();
    // A blocking queued call runs listen on the server thread, so the QTcpServer belongs to that
    // thread and m_port is set before the constructor returns.
    QMetaObject::invokeMethod(
        m_listener, [this] { m_port = m_listener->listen(); }, Qt::BlockingQueuedConnection);
}

ScriptedModelServer::~ScriptedModelServer() {
    m_listener->deleteLater();
    m_thread.quit();
    m_thread.wait();
}

ReceivedRequest ScriptedModelServer::record(ReceivedRequest request) {
    // record runs on the server thread while requests() is called from the test thread, so both
    // take the mutex.
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
    return request;
}

QList<ReceivedRequest> ScriptedModelServer::requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<ReceivedRequest> ScriptedModelServer::chats() const {
    QList<ReceivedRequest> chats = requests();
    chats.removeIf([](const ReceivedRequest& r) { return !r.isChat(); });
    return chats;
}

// Finds a loopback port that was free a moment ago and closes it again, giving an address where
// most likely nothing is listening.
QString ScriptedModelServer::closedAddress() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace nimbral::test
