#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace nimbral {

// One running program per data folder. The first start takes a lock in the data folder and keeps
// it for the program's life; only the lock's holder listens on a local socket in a folder only the
// user can reach. A later start hands its arguments over that socket and ends; while the holder
// does not answer (still starting up, or stopped) it waits, and it never runs beside the holder.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        first,      // this start holds the lock and runs
        handedOver, // the running program took the arguments
        refused,    // a program runs on this data folder but cannot be reached
    };

    // Longest message a later start may send; a longer one is dropped unread.
    static constexpr qint64 messageLimit = 64 * 1024;

    explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the data folder's lock, or hands the arguments to the program that holds it.
    Start begin(const QStringList& arguments);

    // Starts listening once the lock is held; false when it is not held or listening fails.
    bool listen();

signals:
    // The arguments of a later start; it is told they were taken once the receivers returned.
    void argumentsReceived(const QStringList& arguments);

private:
    // The socket for a data folder, in the user's private runtime folder; empty when there is no
    // private folder, and then the lock alone keeps a second program from running.
    static QString socketPath(const QString& dataFolder);

    enum class Delivery { taken, unanswered };
    // Where a lock cannot be had at all, the program runs as it would without one.
    enum class Claim { ours, others, unavailable };
    Delivery deliver(const QString& path, const QByteArray& message);
    Claim claim();
    void accept();
    void read(QLocalSocket* socket);

    QString m_folder;
    QLocalServer m_server;
    int m_lock = -1;
    bool m_toldWaiting = false;
};

} // namespace nimbral
