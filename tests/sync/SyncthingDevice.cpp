/*
 * Runs a private syncthing process for tests and drives it through its REST API. generate must
 * come first: it creates keys in the device's home, reads the device ID from the output and picks
 * two loopback ports. start needs the peer's ID and sync port to be known already. It writes a
 * config.xml sharing one folder with that peer, launches the daemon and polls until the API
 * answers. All later requests go through call, which blocks on a local event loop until the HTTP
 * reply finishes. The daemon's output collects in m_log for failure messages.
 */
#include "SyncthingDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>
#include <QUuid>

namespace nimbral::test {
namespace {

// Both devices use this ID, so their configurations name the same shared folder.
const QString folderID = QStringLiteral("nimbral-notes");

// Port 0 lets the system choose a free port; the server closes on return, which frees the port for
// syncthing. A failed listen gives 0.
quint16 freeLoopbackPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// HOME points at the device's own home, so the daemon reads and writes only there. STNOUPGRADE and
// STNORESTART keep syncthing from upgrading or restarting itself. The proxy variables are removed
// so the daemon's traffic goes direct.
QProcessEnvironment privateEnvironment(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("STNORESTART"), QStringLiteral("1"));
    for (const char* proxy :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        environment.remove(QString::fromLatin1(proxy));
    return environment;
}

// Runs an event loop for the given milliseconds, so queued signals such as the process's readyRead
// are delivered while waiting.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A device element with a fixed loopback address and port, so each device reaches the other
// without any discovery.
QString deviceEntry(const QString& id, const QString& name, quint16 port) {
    return QStringLiteral(R"(    <device id="%1" name="%2" compression="metadata" introducer="false">
        <address>tcp://127.0.0.1:%3</address>
        <autoAcceptFolders>false</autoAcceptFolders>
    </device>
)")
        .arg(id, name)
        .arg(port);
}

} // namespace

SyncthingDevice::SyncthingDevice(QString home, QString folder)
    : m_home(std::move(home))
    , m_folder(std::move(folder))
    , m_apiKey(QUuid::createUuid().toByteArray(QUuid::Id128)) {
    // Without this, a proxy configured on the system could receive requests meant for the local
    // API.
    m_network.setProxy(QNetworkProxy::NoProxy);
    // Merged channels put stdout and stderr in one stream; readyRead appends it to the log as it
    // arrives.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&m_process, &QProcess::readyRead,
                     [this] { m_log += QString::fromUtf8(m_process.readAll()); });
}

SyncthingDevice::~SyncthingDevice() {
    // Ensures the daemon does not outlive the object. When TearDown has already stopped it, stop
    // returns at once.
    stop();
}

bool SyncthingDevice::generate() {
    // A missing executable gives false, which the fixture turns into a skipped test.
    if (QStandardPaths::findExecutable(QStringLiteral("syncthing")).isEmpty()) return false;
    QDir().mkpath(m_home);
    QProcess generate;
    generate.setProcessEnvironment(privateEnvironment(m_home));
    generate.setProcessChannelMode(QProcess::MergedChannels);
    generate.start(QStringLiteral("syncthing"),
                   {QStringLiteral("generate"), QStringLiteral("--home=") + m_home,
                    QStringLiteral("--no-default-folder"), QStringLiteral("--skip-port-probing")});
    // Waits up to 60 s; a timeout and a nonzero exit code both count as failure.
    if (!generate.waitForFinished(60000) || generate.exitCode() != 0) return false;
    const QString output = QString::fromUtf8(generate.readAll());
    // The device ID is read from the combined output as capitals, digits and dashes after "Device
    // ID: ".
    const auto match = QRegularExpression(QStringLiteral("Device ID: ([A-Z0-9-]+)")).match(output);
    if (!match.hasMatch()) return false;
    m_id = match.captured(1);
    m_guiPort = freeLoopbackPort();
    m_syncPort = freeLoopbackPort();
    // A zero from either pick means listening failed, so the device cannot be configured.
    return m_guiPort != 0 && m_syncPort != 0;
}

bool SyncthingDevice::start(const SyncthingDevice& peer) {
    // The configuration names .stfolder as the folder marker, so the marker directory is created
    // before the daemon starts.
    QDir().mkpath(m_folder + QStringLiteral("/.stfolder"));
    // A rescan every 2 s and a watcher delay of 1 s keep the tests quick. In the arg chain, the
    // six-string call fills %1 to %6 at once, including the two device entries at %5 and %6. The
    // three calls after it each fill the lowest placeholder left: %7 with the GUI port, %8 with
    // the API key and %9 with the sync port.
    const QString config =
        QStringLiteral(R"(<configuration version="36">
    <folder id="%1" label="%1" path="%2" type="sendreceive" rescanIntervalS="2" fsWatcherEnabled="true" fsWatcherDelayS="1" ignorePerms="false" autoNormalize="true">
        <filesystemType>basic</filesystemType>
        <device id="%3" introducedBy=""></device>
        <device id="%4" introducedBy=""></device>
        <markerName>.stfolder</markerName>
        <maxConflicts>10</maxConflicts>
    </folder>
%5%6    <gui enabled="true" tls="false" debugging="false">
        <address>127.0.0.1:%7</address>
        <apikey>%8</apikey>
    </gui>
    <options>
        <listenAddress>tcp://127.0.0.1:%9</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <stunKeepaliveStartS>0</stunKeepaliveStartS>
        <startBrowser>false</startBrowser>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <crashReportingEnabled>false</crashReportingEnabled>
        <setLowPriority>false</setLowPriority>
        <reconnectionIntervalS>1</reconnectionIntervalS>
    </options>
</configuration>
)")
            .arg(folderID, m_folder, m_id, peer.m_id, deviceEntry(m_id, QStringLiteral("self"), m_syncPort),
                 deviceEntry(peer.m_id, QStringLiteral("peer"), peer.m_syncPort))
            .arg(m_guiPort)
            .arg(QString::fromLatin1(m_apiKey))
            .arg(m_syncPort);
    QFile file(m_home + QStringLiteral("/config.xml"));
    // Truncate replaces any config left from an earlier start.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config.toUtf8()) < 0)
        return false;
    file.close();

    m_process.setProcessEnvironment(privateEnvironment(m_home));
    m_process.start(QStringLiteral("syncthing"),
                    {QStringLiteral("serve"), QStringLiteral("--home=") + m_home,
                     QStringLiteral("--no-browser"), QStringLiteral("--no-restart"),
                     QStringLiteral("--no-upgrade"), QStringLiteral("--no-default-folder")});
    // Waits up to 10 s for the process to start. It then polls the status endpoint every 200 ms
    // for up to 60 s and ends early with false if the daemon has exited.
    if (!m_process.waitForStarted(10000)) return false;
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 60000) {
        if (call("GET", QStringLiteral("/rest/system/status"))) return true;
        if (m_process.state() == QProcess::NotRunning) return false;
        wait(200);
    }
    return false;
}

bool SyncthingDevice::isConnectedTo(const SyncthingDevice& peer) {
    const auto reply = call("GET", QStringLiteral("/rest/system/connections"));
    if (!reply) return false;
    const QJsonObject connections =
        QJsonDocument::fromJson(*reply).object().value(QStringLiteral("connections")).toObject();
    // A peer missing from the connections object, or a missing field, reads as not connected.
    return connections.value(peer.m_id).toObject().value(QStringLiteral("connected")).toBool();
}

bool SyncthingDevice::pause(const SyncthingDevice& peer) {
    // True only means the API answered without error; isConnectedTo shows when the pause has taken
    // effect.
    return call("POST", QStringLiteral("/rest/system/pause?device=") + peer.m_id).has_value();
}

bool SyncthingDevice::resume(const SyncthingDevice& peer) {
    return call("POST", QStringLiteral("/rest/system/resume?device=") + peer.m_id).has_value();
}

void SyncthingDevice::stop() {
    // A daemon that is not running needs nothing, so stopping twice is harmless.
    if (m_process.state() == QProcess::NotRunning) return;
    call("POST", QStringLiteral("/rest/system/shutdown"));
    // Allows 15 s for an orderly shutdown after the API request, then kills the process and waits
    // another 5 s.
    if (!m_process.waitForFinished(15000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

std::optional<QByteArray> SyncthingDevice::call(const QByteArray& verb, const QString& path) {
    // The API key header authorises the request. The 5 s transfer timeout ends a request to an
    // unresponsive daemon with an error, so the loop below returns.
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_guiPort).arg(path)));
    request.setRawHeader("X-API-Key", m_apiKey);
    request.setTransferTimeout(5000);
    QNetworkReply* reply = m_network.sendCustomRequest(request, verb);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks until the reply finishes. deleteLater takes effect only once an event loop runs
    // again, so reading the reply afterwards is still valid.
    loop.exec();
    reply->deleteLater();
    // Any network or HTTP error gives nullopt, so callers read a value as success.
    if (reply->error() != QNetworkReply::NoError) return std::nullopt;
    return reply->readAll();
}

} // namespace nimbral::test
