/*
 * Plays the status notifier watcher on the session bus. serve exports this object's slots, signals
 * and properties at the watcher path, then claims the watcher's well-known name. Each item
 * registration is recorded in call order. A record pairs the caller's bus name, read from the
 * current message, with the name or path the caller passed.
 */
#include "StandInWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace nimbral::test {

bool StandInWatcher::serve() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                  QDBusConnection::ExportAllProperties) &&
           bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

QStringList StandInWatcher::registeredItems() const {
    QStringList items;
    for (const Registration& registration : m_registrations)
        items << registration.service;
    return items;
}

void StandInWatcher::RegisterStatusNotifierItem(const QString& service) {
    m_registrations.push_back({message().service(), service});
    emit StatusNotifierItemRegistered(service);
}

void StandInWatcher::RegisterStatusNotifierHost(const QString&) {
    emit StatusNotifierHostRegistered();
}

} // namespace nimbral::test
