#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QThread>
#include <functional>

namespace nimbral::test {

// One HTTP request as the server received it; header names are lower-case.
struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    QJsonObject json() const;
    bool isChat() const { return method == "POST" && path == "/v1/chat/completions"; }
};

// What the server does with a request.
struct ScriptedReply {
    enum class Kind { answer, hangUp, silence };

    Kind kind = Kind::answer;
    int status = 200;
    QByteArray body;

    static ScriptedReply json(const QJsonObject& body, int status = 200);
    static ScriptedReply raw(QByteArray body, int status = 200);
    static ScriptedReply models(const QStringList& ids);
    // A chat completion whose message text is `content`.
    static ScriptedReply chat(const QByteArray& content);
    static ScriptedReply chat(const QJsonObject& content);
    static ScriptedReply hangUp() { return {Kind::hangUp}; }
    static ScriptedReply silence() { return {Kind::silence}; }
};

// An HTTP server on 127.0.0.1 with a port of its own, on a thread of its own so that callers may
// block while it answers. Every request is answered by the script, called on the server's thread.
class ScriptedModelServer {
public:
    using Script = std::function<ScriptedReply(const ReceivedRequest&)>;

    explicit ScriptedModelServer(Script script);
    ~ScriptedModelServer();

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QList<ReceivedRequest> requests() const;
    QList<ReceivedRequest> chats() const;

    // A loopback address where nothing listens.
    static QString closedAddress();

private:
    class Listener;
    friend class Listener;
    ReceivedRequest record(ReceivedRequest request);

    Script m_script;
    QThread m_thread;
    Listener* m_listener = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QList<ReceivedRequest> m_requests;
};

} // namespace nimbral::test
