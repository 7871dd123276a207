#include "organize/LanguageModelServer.h"

#include "base/SystemLog.h"

#include <QHostAddress>

namespace nimbral {

LanguageModelServer LanguageModelServer::fromEnvironment() {
    const QByteArray key = qgetenv("NIMBRAL_LLM_KEY");
    if (const QString named = qEnvironmentVariable("NIMBRAL_LLM_URL"); !named.isEmpty())
        return at(named, key);
    // Any local user can listen on the usual port before the server does, so the key goes only to a
    // server the person named.
    if (!key.isEmpty())
        SystemLog::write(
            QStringLiteral("NIMBRAL_LLM_KEY is not sent to the default address; name the server in "
                           "NIMBRAL_LLM_URL"));
    return at(QStringLiteral("http://127.0.0.1:8080"));
}

LanguageModelServer LanguageModelServer::at(const QString& address, QByteArray key) {
    QUrl url(address.trimmed(), QUrl::StrictMode);
    const bool usable =
        url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
    LanguageModelServer server;
    if (usable) server.url = url;
    // A bearer token over plain http to another computer could be read by anyone on the way.
    if (!key.isEmpty() && usable && url.scheme() == u"http" && !server.isLoopback()) {
        SystemLog::write(
            QStringLiteral("NIMBRAL_LLM_KEY is not sent to %1 over plain http; use https").arg(url.host()));
        key.clear();
    }
    server.key = std::move(key);
    return server;
}

bool LanguageModelServer::isLoopback() const {
    const QString host = url.host();
    return host.compare(u"localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

} // namespace nimbral
