#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace nimbral {

// One running program per user. The first start takes a lock next to a local socket only the user
// can reach and listens on the socket; a later start hands its arguments over and ends. The lock
// lives as long as its program, so a socket found by the lock's holder is a crashed program's and
// is taken over, while a program still starting up keeps its socket from a start that comes
// before it listens.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket: in XDG_RUNTIME_DIR, else in a folder of the user's own (mode 0700) in /tmp.
    static QString socketPath();

    // Hands the arguments to the running program and waits until it took them; false when none
    // is running, and this start is then the first one. A program still starting up is waited for.
    bool handOver(const QStringList& arguments);

    // Starts listening; false when that is not possible (the program then runs alone anyway).
    bool listen();

signals:
    // The arguments of a later start; it is told they were taken once the receivers returned.
    void argumentsReceived(const QStringList& arguments);

private:
    enum class Delivery { taken, refused, nobody };
    // Where a lock cannot be had at all, the program runs as it would without one.
    enum class Claim { ours, others, unavailable };
    static Delivery deliver(const QString& path, const QStringList& arguments);
    Claim claim(const QString& path);
    void accept();

    QLocalServer m_server;
    int m_lock = -1;
};

} // namespace nimbral
