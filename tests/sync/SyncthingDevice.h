#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <optional>

namespace nimbral::test {

// One private Syncthing instance for tests: its own home folder, its GUI/API and sync ports on
// 127.0.0.1 only, and no discovery, relays, NAT traversal or usage reporting, so it talks to
// nothing but the devices it is given by address.
class SyncthingDevice {
public:
    SyncthingDevice(QString home, QString folder);
    ~SyncthingDevice();
    SyncthingDevice(const SyncthingDevice&) = delete;
    SyncthingDevice& operator=(const SyncthingDevice&) = delete;

    // Makes the keys; false when syncthing is missing or fails.
    bool generate();
    const QString& id() const { return m_id; }
    quint16 syncPort() const { return m_syncPort; }

    // Writes the configuration sharing the folder with `peer`, then starts the daemon and waits
    // (bounded) until its API answers.
    bool start(const SyncthingDevice& peer);
    bool isConnectedTo(const SyncthingDevice& peer);
    // Stops and resumes exchanging files with `peer`.
    bool pause(const SyncthingDevice& peer);
    bool resume(const SyncthingDevice& peer);
    // Asks the daemon to shut down and waits for it; kills it when it does not end in time.
    void stop();

    QString log() const { return m_log; }

private:
    std::optional<QByteArray> call(const QByteArray& verb, const QString& path);

    QString m_home;
    QString m_folder;
    QString m_id;
    QByteArray m_apiKey;
    quint16 m_guiPort = 0;
    quint16 m_syncPort = 0;
    QProcess m_process;
    QString m_log;
    QNetworkAccessManager m_network;
};

} // namespace nimbral::test
