/*
 * Turns logind's events on the system bus into saveNeeded signals: sleep, power-off, the session
 * being locked, and the session going inactive. The constructor connects the manager's signals,
 * then finds this process's session to watch its properties and Lock signal, then takes a delay
 * inhibitor lock. On sleep or shutdown the lock is dropped right after saveNeeded is emitted,
 * which lets logind go on, and it is taken again on waking. Without a bus connection nothing is
 * connected, and no signal is ever emitted.
 */
#include "app/SessionEvents.h"

#include "base/SystemLog.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace nimbral {
namespace {

const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

// An empty NIMBRAL_SYSTEM_BUS means the real system bus; otherwise a named connection to the given
// address is opened.
QDBusConnection systemBus() {
    const QString address = qEnvironmentVariable("NIMBRAL_SYSTEM_BUS");
    if (address.isEmpty()) return QDBusConnection::systemBus();
    return QDBusConnection::connectToBus(address, QStringLiteral("nimbral-system-bus"));
}

} // namespace

SessionEvents::SessionEvents(QObject* parent)
    : QObject(parent)
    , m_bus(systemBus()) {
    if (!m_bus.isConnected()) {
        SystemLog::write(QStringLiteral("no system bus, sleep and session changes go unnoticed"));
        return;
    }
    m_bus.connect(login1, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
    m_bus.connect(login1, managerPath, managerInterface, QStringLiteral("PrepareForShutdown"), this,
                  SLOT(prepareForShutdown(bool)));
    watchSession();
    takeDelayLock();
}

void SessionEvents::takeDelayLock() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(login1, managerPath, managerInterface, QStringLiteral("Inhibit"));
    // Inhibit takes what to block, who asks, why and the mode; "delay" only postpones sleep and
    // shutdown, and the returned descriptor holds the lock until it is closed.
    call << QStringLiteral("sleep:shutdown") << QStringLiteral("Nimbral") << tr("Saving notes")
         << QStringLiteral("delay");
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call);
    if (reply.isValid())
        m_delayLock = reply.value();
    else
        SystemLog::write(QStringLiteral("no delay lock from logind: ") + reply.error().message());
}

void SessionEvents::saveThenRelease() {
    emit saveNeeded();
    // Receivers connected directly have returned by now; replacing the descriptor with an empty
    // one releases the lock, so logind may continue.
    m_delayLock = QDBusUnixFileDescriptor();
}

void SessionEvents::prepareForSleep(bool start) {
    // start is true before sleep and false on resume; the lock given up before sleeping is taken
    // anew after waking, unless one is still held.
    if (start)
        saveThenRelease();
    else if (!m_delayLock.isValid())
        takeDelayLock();
}

void SessionEvents::prepareForShutdown(bool start) {
    if (start) saveThenRelease();
}

void SessionEvents::watchSession() {
    // Signals come from the session's own path, never from its "auto" alias.
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    QDBusMessage call = id.isEmpty() ? QDBusMessage::createMethodCall(login1, managerPath, managerInterface,
                                                                      QStringLiteral("GetSessionByPID"))
                                     : QDBusMessage::createMethodCall(login1, managerPath, managerInterface,
                                                                      QStringLiteral("GetSession"));
    if (id.isEmpty())
        call << quint32(QCoreApplication::applicationPid());
    else
        call << id;
    const QDBusReply<QDBusObjectPath> reply = m_bus.call(call);
    if (!reply.isValid()) return;
    const QString session = reply.value().path();
    m_bus.connect(login1, session, QStringLiteral("org.freedesktop.DBus.Properties"),
                  QStringLiteral("PropertiesChanged"), this,
                  SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    m_bus.connect(login1, session, sessionInterface, QStringLiteral("Lock"), this, SLOT(sessionLocked()));
}

void SessionEvents::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                             const QStringList&) {
    if (interface != sessionInterface) return;
    // Active counts only when it is in the change set, so a change that leaves it out is not read
    // as leaving the session; a missing LockedHint reads as false.
    const bool leftSession =
        changed.contains(QStringLiteral("Active")) && !changed.value(QStringLiteral("Active")).toBool();
    const bool locked = changed.value(QStringLiteral("LockedHint")).toBool();
    if (leftSession || locked) emit saveNeeded();
}

void SessionEvents::sessionLocked() {
    emit saveNeeded();
}

} // namespace nimbral
