#include "organize/LanguageModelServer.h"

#include "base/SystemLog.h"

#include <QHostAddress>

namespace nimbral {

LanguageModelServer LanguageModelServer::fromEnvironment() {
    const QString address = qEnvironmentVariable("NIMBRAL_LLM_URL", QStringLiteral("http://127.0.0.1:8080"));
    return at(address, qgetenv("NIMBRAL_LLM_KEY"));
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
