/*
 * Runs the built program for tests in a scratch home. The constructor points the configuration,
 * runtime and data folders into a temporary directory and forces the offscreen platform. start
 * launches the main process and waits for its notes file, and runAgain runs a second, short-lived
 * one with the same environment. The probes then read the socket, lock and notes file the program
 * leaves.
 */
#include "NimbralProcess.h"

#include "model/NoteJson.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace nimbral::test {

NimbralProcess::NimbralProcess()
    : m_environment(QProcessEnvironment::systemEnvironment()) {
    QDir(m_home.path()).mkpath(QStringLiteral("runtime"));
    // The runtime folder is made owner-only, as runtime directories are expected to be.
    QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    m_environment.insert(QStringLiteral("NIMBRAL_DATA"), m_home.filePath(QStringLiteral("data")));
    m_environment.insert(QStringLiteral("NIMBRAL_SYSTEM_BUS"), QStringLiteral("unix:path=/nonexistent"));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
}

NimbralProcess::~NimbralProcess() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished();
}

bool NimbralProcess::start(const QStringList& arguments) {
    // The wait passes once the notes file exists and decodes.
    return launch(arguments) && waitUntil([&] { return notesOnDisk() >= 0; }, 20000);
}

bool NimbralProcess::launch(const QStringList& arguments) {
    m_process.setProcessEnvironment(m_environment);
    m_process.start(QStringLiteral(NIMBRAL_BINARY), arguments);
    return m_process.waitForStarted();
}

void NimbralProcess::startAgain(QProcess& again, const QStringList& arguments) {
    again.setProcessEnvironment(m_environment);
    again.start(QStringLiteral(NIMBRAL_BINARY), arguments);
}

int NimbralProcess::runAgain(const QStringList& arguments, QByteArray* out, QByteArray* err) {
    QProcess again;
    startAgain(again, arguments);
    if (!again.waitForFinished(20000)) return -1;
    if (out) *out = again.readAllStandardOutput();
    if (err) *err = again.readAllStandardError();
    // A timeout or a crash gives -1 instead of an exit code.
    return again.exitStatus() == QProcess::NormalExit ? again.exitCode() : -1;
}

QString NimbralProcess::socketFile() const {
    const QDir sockets(runtimeFolder() + QStringLiteral("/Nimbral"));
    // QDir::System lists sockets; anything other than exactly one entry gives an empty path.
    const QStringList found = sockets.entryList(QDir::System);
    return found.size() == 1 ? sockets.filePath(found.front()) : QString();
}

bool NimbralProcess::instanceLockHeld() const {
    const QByteArray path = QFile::encodeName(dataFolder() + QStringLiteral("/instance.lock"));
    const int fd = open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // A failed non-blocking exclusive lock means another process holds it; if this call gets the
    // lock instead, closing the descriptor releases it.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

int NimbralProcess::notesOnDisk() const {
    return notesInFile(notesFile());
}

int notesInFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const auto decoded = NoteJson::decodeNotes(file.readAll());
    // Returns -1 for a file that cannot be opened or does not decode; otherwise returns the count
    // of notes.
    return decoded.value ? int(decoded.value->size()) : -1;
}

} // namespace nimbral::test
