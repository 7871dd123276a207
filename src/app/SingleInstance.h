#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace nimbral {

// One running program per user. The first start listens on a local socket only the user can
// reach; a later start hands its arguments over and ends. A socket left by a crashed program is
// taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);

    // The socket: in XDG_RUNTIME_DIR, else in a folder of the user's own (mode 0700) in /tmp.
    static QString socketPath();

    // Hands the arguments to the running program and waits until it took them; false when none
    // is running.
    static bool handOver(const QStringList& arguments);

    // Starts listening; false when that is not possible (the program then runs alone anyway).
    bool listen();

signals:
    // The arguments of a later start; it is told they were taken once the receivers returned.
    void argumentsReceived(const QStringList& arguments);

private:
    void accept();

    QLocalServer m_server;
};

} // namespace nimbral
