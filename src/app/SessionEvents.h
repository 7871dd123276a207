#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace nimbral {

// The moments the system may take the program's state away, from logind on the system bus: the
// machine going to sleep or powering off, and the user's session being locked or left. Holds a
// delay lock while it runs, so sleep and power-off wait until `saveNeeded` was answered.
// NIMBRAL_SYSTEM_BUS names another bus to listen on (the tests' stand-in).
class SessionEvents : public QObject {
    Q_OBJECT
public:
    explicit SessionEvents(QObject* parent = nullptr);

    bool holdsDelayLock() const { return m_delayLock.isValid(); }

signals:
    // Emitted on the main thread; the delay lock is released once every receiver returned.
    void saveNeeded();

private slots:
    void prepareForSleep(bool start);
    void prepareForShutdown(bool start);
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);
    void sessionLocked();

private:
    void takeDelayLock();
    void saveThenRelease();
    void watchSession();

    QDBusConnection m_bus;
    QDBusUnixFileDescriptor m_delayLock;
};

} // namespace nimbral
