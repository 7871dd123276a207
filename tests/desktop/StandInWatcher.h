#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>

namespace nimbral::test {

// A status notifier host's watcher that accepts every item and keeps who registered what, for a
// program on a private session bus to find a tray there.
class StandInWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    struct Registration {
        QString sender;
        QString service;
    };

    // Takes the watcher's well-known name on the session bus; false when it is taken or there is
    // no bus.
    bool serve();
    const std::vector<Registration>& registrations() const { return m_registrations; }

    QStringList registeredItems() const;
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString& service);
    void RegisterStatusNotifierHost(const QString& service);

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    std::vector<Registration> m_registrations;
};

} // namespace nimbral::test
