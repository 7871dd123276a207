/*
 * Sends each prefixed log line either to the handler set by setHandler() or to standard error and
 * syslog, never to both.
 */
#include "base/SystemLog.h"

#include <QMutex>
#include <cstdio>
#include <syslog.h>

namespace nimbral::SystemLog {
namespace {

QMutex& handlerMutex() {
    static QMutex mutex;
    return mutex;
}

Handler& handler() {
    static Handler current;
    return current;
}

} // namespace

void write(const QString& message) {
    const QString line = QStringLiteral("Nimbral: ") + message;
    {
        QMutexLocker lock(&handlerMutex());
        // The lock is held while the handler runs, so setHandler() cannot replace it mid-call.
        if (handler()) {
            handler()(line);
            return;
        }
    }
    const QByteArray utf8 = line.toUtf8();
    std::fprintf(stderr, "%s\n", utf8.constData());
    syslog(LOG_USER | LOG_NOTICE, "%s", utf8.constData());
}

void setHandler(Handler newHandler) {
    QMutexLocker lock(&handlerMutex());
    handler() = std::move(newHandler);
}

} // namespace nimbral::SystemLog
