/*
 * Runs a private PulseAudio daemon as a child process whose HOME and XDG_RUNTIME_DIR are a
 * temporary directory held by one function-local instance. start finds the executable and launches
 * it with only a Unix-socket protocol module, a null sink and a pipe source that reads the
 * microphone pipe. It then waits up to 20 seconds for the socket file and sets PULSE_SERVER to
 * that socket, so audio clients created later in this process connect there. stop terminates the
 * daemon and kills it if it has not finished after five seconds.
 */
#include "SoundServer.h"

#include "support/Wait.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>

namespace nimbral::test {

// A function-local static gives one daemon and one temporary directory for the whole test program,
// created on first use.
SoundServer& SoundServer::instance() {
    static SoundServer server;
    return server;
}

QString SoundServer::microphonePipe() {
    return instance().m_dir.path() + QStringLiteral("/microphone");
}

std::optional<QString> SoundServer::start() {
    SoundServer& s = instance();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    // A missing executable comes back as a message and nothing is started.
    if (program.isEmpty()) return QStringLiteral("pulseaudio is not installed");
    const QString socket = s.m_dir.path() + QStringLiteral("/native");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables point into the temporary directory so the daemon keeps its runtime files
    // there, and PULSE_SERVER is removed from the child's environment only.
    environment.insert(QStringLiteral("HOME"), s.m_dir.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), s.m_dir.path());
    environment.remove(QStringLiteral("PULSE_SERVER"));
    s.m_server.setProcessEnvironment(environment);
    s.m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server shares the test's standard error: if the test dies without stopping it, it must go
    // too, or it keeps that pipe open and the test runner waits for it until its time-out.
    s.m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -n skips the default configuration script, so only the three modules loaded with -L exist;
    // an idle time of -1 keeps the daemon from exiting while no client is connected.
    s.m_server.start(program, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                               "--use-pid-file=no", "--log-target=stderr", "--log-level=error", "-L",
                               "module-native-protocol-unix auth-anonymous=1 socket=" + socket, "-L",
                               QStringLiteral("module-null-sink sink_name=") + speakers, "-L",
                               "module-pipe-source source_name=nimbral_microphone format=s16le rate=16000 "
                               "channels=1 file=" +
                                   microphonePipe()});
    // The wait also ends if the process exits, so the final state check tells a socket that
    // appeared apart from a daemon that died; each failure returns the same message.
    if (!s.m_server.waitForStarted() ||
        !waitUntil([&] { return QFileInfo::exists(socket) || s.m_server.state() == QProcess::NotRunning; },
                   20000) ||
        s.m_server.state() == QProcess::NotRunning)
        return QStringLiteral("pulseaudio did not start");
    // Set only after the socket exists, so audio clients created afterwards in this process reach
    // this daemon.
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    return std::nullopt;
}

void SoundServer::stop() {
    QProcess& server = instance().m_server;
    // Stopping a daemon that never started or has already exited does nothing.
    if (server.state() == QProcess::NotRunning) return;
    server.terminate();
    if (!server.waitForFinished(5000)) server.kill();
    // After kill, this waits with the default time-out for the process to be reaped.
    server.waitForFinished();
}

} // namespace nimbral::test
