/*
 * Wraps one portal method call that answers through a Request object. call first builds a
 * PortalRequest that listens on the Request path the portal will use, then sends the method with a
 * handle_token in its options. The answer arrives through respond, or, when the D-Bus call itself
 * errors, through the watcher with response 2. finish disconnects, schedules deletion and hands
 * the answer its results.
 */
#include "hotkeys/PortalRequest.h"

#include "hotkeys/PortalNames.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace nimbral {
namespace {

// The response code reported when the method call itself fails rather than the portal refusing.
constexpr uint responseFailed = 2;

// One counter for all calls in the process, starting at 1, so every request gets its own token.
QString nextToken() {
    static quint64 counter = 0;
    return QStringLiteral("nimbral%1").arg(++counter);
}

} // namespace

void PortalRequest::call(QDBusConnection bus, const QString& method, QVariantList arguments,
                         QVariantMap options, Answer answer) {
    // The portal names the request object after the caller's unique name and the token.
    const QString token = nextToken();
    // Drops the leading colon and swaps dots for underscores: unique name ":1.42" becomes "1_42".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    auto* request = new PortalRequest(
        bus, QStringLiteral("%1/request/%2/%3").arg(PortalNames::path, sender, token), std::move(answer));

    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage message = QDBusMessage::createMethodCall(PortalNames::service, PortalNames::path,
                                                          PortalNames::shortcutsInterface, method);
    message.setArguments(arguments << options);
    // The watcher is a child of the request, so it is destroyed along with it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request, [request](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        // A successful reply only returns the request path; the answer still waits for Response.
        if (call->isError()) request->finish(responseFailed, {});
    });
}

PortalRequest::PortalRequest(QDBusConnection bus, QString path, Answer answer)
    : m_bus(std::move(bus))
    , m_path(std::move(path))
    , m_answer(std::move(answer)) {
    m_bus.connect(PortalNames::service, m_path, PortalNames::requestInterface, QStringLiteral("Response"),
                  this, SLOT(respond(uint, QVariantMap)));
}

void PortalRequest::respond(uint response, const QVariantMap& results) {
    finish(response, results);
}

void PortalRequest::finish(uint response, const QVariantMap& results) {
    m_bus.disconnect(PortalNames::service, m_path, PortalNames::requestInterface, QStringLiteral("Response"),
                     this, SLOT(respond(uint, QVariantMap)));
    const Answer answer = std::move(m_answer);
    // Deletion is deferred, so the object is still alive while the answer runs.
    deleteLater();
    if (answer) answer(response, results);
}

} // namespace nimbral
