/*
 * Talks to an OpenAI-style server: models reads the model list, respond sends one chat completion
 * constrained to a JSON schema and returns its message text, and both go through request, which
 * builds the address and headers, and fetch, which blocks on a nested event loop. The network
 * manager and the chosen model are made on first use and kept, so a client reused on its thread
 * asks for the model list only once. Every outcome that is not a usable body leaves as a thrown
 * LanguageModelFailure.
 */
#include "organize/LanguageModelClient.h"

#include "base/JsonWriter.h"
#include "organize/LanguageModelFailure.h"
#include "organize/OrganizerPrompts.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>
#include <simdjson.h>

namespace nimbral {
namespace {

using Kind = LanguageModelFailure::Kind;

QByteArray chatBody(const QString& model, const QString& instructions, const QString& prompt,
                    const GuidedSchema& schema) {
    QByteArray body;
    JsonWriter writer(body);
    writer.raw('{');
    writer.key("model", true);
    writer.string(model);
    writer.key("messages");
    // Two messages: the instructions as the system message, then the prompt with the schema
    // written into it as the user message.
    writer.raw(R"([{"role":"system","content":)");
    writer.string(instructions);
    writer.raw(R"(},{"role":"user","content":)");
    writer.string(OrganizerPrompts::withSchema(prompt, schema));
    writer.raw("}]");
    writer.key("temperature");
    writer.integer(0);
    writer.key("stream");
    writer.boolean(false);
    writer.key("response_format");
    writer.raw(R"({"type":"json_schema","json_schema":{"name":)");
    writer.string(schema.name);
    writer.raw(R"(,"strict":true,"schema":)");
    // The schema text is copied in unescaped, so it must itself be a valid JSON value.
    writer.raw(std::string_view(schema.json.constData(), size_t(schema.json.size())));
    writer.raw("}}}");
    return body;
}

// The "id" of every entry of an OpenAI-style model list.
std::optional<QStringList> modelIds(const QByteArray& json) {
    simdjson::dom::parser parser;
    simdjson::dom::array data;
    if (parser.parse(json.constData(), size_t(json.size()))["data"].get(data)) return std::nullopt;
    QStringList ids;
    for (simdjson::dom::element entry : data) {
        std::string_view id;
        if (entry["id"].get(id)) return std::nullopt;
        ids.append(QString::fromUtf8(id.data(), qsizetype(id.size())));
    }
    return ids;
}

// The message text of the first choice of a chat completion.
std::optional<QByteArray> answerText(const QByteArray& json) {
    simdjson::dom::parser parser;
    std::string_view content;
    // The content is the model's own JSON text, returned as raw bytes for the answer readers to
    // parse.
    if (parser.parse(json.constData(), size_t(json.size()))
            .at_pointer("/choices/0/message/content")
            .get(content))
        return std::nullopt;
    return QByteArray(content.data(), qsizetype(content.size()));
}

} // namespace

LanguageModelClient::LanguageModelClient(LanguageModelServer server, std::stop_token stop)
    : m_server(std::move(server))
    , m_stop(std::move(stop)) {}

LanguageModelClient::~LanguageModelClient() = default;

QStringList LanguageModelClient::models() {
    const std::optional<QStringList> ids =
        modelIds(fetch(request(QStringLiteral("/v1/models")), nullptr, m_server.listTimeout));
    if (!ids) throw LanguageModelFailure{Kind::other, QStringLiteral("the model list cannot be read")};
    return *ids;
}

QByteArray LanguageModelClient::respond(const QString& instructions, const QString& prompt,
                                        const GuidedSchema& schema) {
    // The first call picks the first model listed and keeps it; an empty list throws noModel, and
    // a list that cannot be fetched or read throws from models itself.
    if (m_model.isEmpty()) {
        const QStringList ids = models();
        if (ids.isEmpty())
            throw LanguageModelFailure{Kind::noModel, QStringLiteral("the server offers no model")};
        m_model = ids.first();
    }
    const QByteArray body = chatBody(m_model, instructions, prompt, schema);
    QNetworkRequest chat = request(QStringLiteral("/v1/chat/completions"));
    chat.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const std::optional<QByteArray> answer = answerText(fetch(chat, &body, m_server.requestTimeout));
    if (!answer)
        throw LanguageModelFailure{Kind::unfit, QStringLiteral("the answer to a %1 request is not a chat "
                                                               "completion")
                                                    .arg(schema.name)};
    return *answer;
}

QNetworkRequest LanguageModelClient::request(const QString& path) const {
    QUrl url = m_server.url;
    QString base = url.path();
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path);
    QNetworkRequest request(url);
    // A redirect would carry the key to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!m_server.key.isEmpty()) request.setRawHeader("Authorization", "Bearer " + m_server.key);
    return request;
}

QByteArray LanguageModelClient::fetch(QNetworkRequest request, const QByteArray* body,
                                      std::chrono::milliseconds timeout) {
    // Checked before anything is sent, so a run stopped between two requests makes no further
    // request.
    if (m_stop.stop_requested()) throw LanguageModelFailure{Kind::cancelled, QStringLiteral("stopped")};
    // An address that LanguageModelServer::at refused leaves the url empty, which is not valid.
    if (!m_server.url.isValid())
        throw LanguageModelFailure{Kind::other,
                                   QStringLiteral("NIMBRAL_LLM_URL is not an http or https address")};
    // Created on the first fetch, so the manager belongs to the thread that uses the client.
    if (!m_manager) {
        m_manager = std::make_unique<QNetworkAccessManager>();
        // A server on this computer is never reached through a proxy.
        if (m_server.isLoopback()) m_manager->setProxy(QNetworkProxy::NoProxy);
    }

    std::unique_ptr<QNetworkReply> reply(body ? m_manager->post(request, *body) : m_manager->get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The timer aborts the reply, which ends the loop through finished, and the flag tells that
    // abort apart from other errors.
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(timeout);
    {
        // The stop comes from another thread; the reply is aborted on its own one.
        std::stop_callback onStop(m_stop, [target = reply.get()] {
            QMetaObject::invokeMethod(target, &QNetworkReply::abort, Qt::QueuedConnection);
        });
        // A reply that finished before the connection was made would never signal again, so the
        // loop is entered only while it is still pending.
        if (!reply->isFinished()) loop.exec();
    }

    // Zero when no HTTP status arrived, such as after a refused connection.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The order decides the kind: a stop outweighs the deadline, and both outweigh any status or
    // network error.
    if (m_stop.stop_requested()) throw LanguageModelFailure{Kind::cancelled, QStringLiteral("stopped")};
    if (timedOut)
        throw LanguageModelFailure{Kind::timedOut, QStringLiteral("%1 did not answer within %2 s")
                                                       .arg(request.url().path())
                                                       .arg(double(timeout.count()) / 1000.0)};
    if (status == 503)
        throw LanguageModelFailure{Kind::loading, QStringLiteral("the model is still loading")};
    // Redirects are not followed, so a 3xx answer lands here too; the message names only the path.
    if (status != 0 && (status < 200 || status >= 300))
        throw LanguageModelFailure{
            Kind::other, QStringLiteral("%1 answered HTTP %2").arg(request.url().path()).arg(status)};
    switch (reply->error()) {
    case QNetworkReply::NoError:
        return reply->readAll();
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
        throw LanguageModelFailure{Kind::noServer, reply->errorString()};
    default:
        throw LanguageModelFailure{Kind::other, reply->errorString()};
    }
}

} // namespace nimbral
