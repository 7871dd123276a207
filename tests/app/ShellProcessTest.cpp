#include "NimbralProcess.h"
#include "model/NoteJson.h"
#include "support/Wait.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace nimbral;
using nimbral::test::NimbralProcess;
using nimbral::test::waitUntil;

namespace {

const QString quickNote = QStringLiteral("--quick-note");

} // namespace

// The console modes print in the user's language, the option names as they are typed.
TEST(CommandLine, helpVersionAndUnknownOptions) {
    const struct {
        const char* language;
        QStringList arguments;
        int exitCode;
        QByteArray outContains;
        QByteArray errContains;
    } cases[] = {
        {"C.UTF-8", {"--help"}, 0, "--quick-note", ""},
        {"C.UTF-8", {"--help"}, 0, "--toggle", ""},
        {"C.UTF-8", {"--version"}, 0, "Nimbral 1.0\n", ""},
        {"C.UTF-8", {"--frobnicate", "--version"}, 0, "Nimbral 1.0\n", "unknown option --frobnicate"},
        {"de_DE.UTF-8", {"--help"}, 0, "Aufruf: nimbral [Option]", ""},
        {"de_DE.UTF-8", {"--help"}, 0, "  --quick-note ", ""},
        {"de_DE.UTF-8", {"--frobnicate", "--version"}, 0, "Nimbral 1.0\n", "unbekannte Option --frobnicate"},
        {"de_DE.UTF-8",
         {"--import", "/nonexistent"},
         1,
         "",
         "ist weder ein Notizordner noch eine Notizdatenbank."},
    };
    for (const auto& c : cases) {
        NimbralProcess nimbral;
        nimbral.environment().insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.language));
        QByteArray out, err;
        EXPECT_EQ(nimbral.runAgain(c.arguments, &out, &err), c.exitCode) << err.constData();
        EXPECT_TRUE(out.contains(c.outContains)) << c.language << ": " << out.constData();
        EXPECT_TRUE(err.contains(c.errContains)) << c.language << ": " << err.constData();
    }
}

TEST(SingleInstance, aLaterStartHandsItsRequestToTheRunningOneAndEnds) {
    NimbralProcess nimbral;
    ASSERT_TRUE(nimbral.start());
    const int before = nimbral.notesOnDisk();
    EXPECT_EQ(nimbral.runAgain({quickNote}), 0);
    EXPECT_TRUE(waitUntil([&] { return nimbral.notesOnDisk() == before + 1; }, 10000));
    EXPECT_EQ(nimbral.runAgain({QStringLiteral("--toggle")}), 0);
    EXPECT_EQ(nimbral.runAgain({}), 0);
    EXPECT_EQ(nimbral.process().state(), QProcess::Running);
}

// The first program holds the instance lock from its first moment but listens only once its
// window is built; a start in between waits for it instead of becoming a second program.
TEST(SingleInstance, aStartWhileTheFirstIsStartingUpHandsOverToIt) {
    NimbralProcess nimbral;
    ASSERT_TRUE(nimbral.launch());
    ASSERT_TRUE(waitUntil([&] { return nimbral.instanceLockHeld(); }, 10000));
    EXPECT_EQ(nimbral.runAgain({quickNote}), 0);
    // The fresh data folder's first note and the quick note.
    EXPECT_TRUE(waitUntil([&] { return nimbral.notesOnDisk() == 2; }, 10000)) << nimbral.notesOnDisk();
    EXPECT_EQ(nimbral.process().state(), QProcess::Running);
}

// Two starts at once on a fresh data folder: one runs, the other hands its request over and ends.
TEST(SingleInstance, twoStartsAtOnceMakeOneProgram) {
    NimbralProcess nimbral;
    QProcess other;
    ASSERT_TRUE(nimbral.launch());
    nimbral.startAgain(other, {quickNote});
    ASSERT_TRUE(waitUntil(
        [&] {
            return nimbral.process().state() == QProcess::NotRunning || other.state() == QProcess::NotRunning;
        },
        20000));
    QProcess& ended = other.state() == QProcess::NotRunning ? other : nimbral.process();
    QProcess& running = &ended == &other ? nimbral.process() : other;
    EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended.exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return nimbral.notesOnDisk() == 2; }, 10000)) << nimbral.notesOnDisk();
    EXPECT_EQ(running.state(), QProcess::Running);
    if (&running == &other) {
        other.kill();
        other.waitForFinished();
    }
}

// A running program that does not answer (stopped here) is waited for: the later start never runs
// beside it, and its note arrives once the program goes on.
TEST(SingleInstance, aStartWaitsForAStoppedProgramAndNeverRunsBesideIt) {
    NimbralProcess nimbral;
    ASSERT_TRUE(nimbral.start());
    ASSERT_TRUE(waitUntil([&] { return !nimbral.socketFile().isEmpty(); }, 20000));
    const int before = nimbral.notesOnDisk();
    const pid_t first = pid_t(nimbral.process().processId());
    ASSERT_EQ(kill(first, SIGSTOP), 0);
    QProcess later;
    nimbral.startAgain(later, {quickNote});
    QByteArray said;
    const bool waiting = waitUntil(
        [&] {
            said += later.readAllStandardError();
            return said.contains("does not answer yet; waiting for it") ||
                   later.state() == QProcess::NotRunning;
        },
        20000);
    EXPECT_TRUE(waiting && later.state() == QProcess::Running) << said.constData();
    ASSERT_EQ(kill(first, SIGCONT), 0);
    ASSERT_TRUE(later.waitForFinished(20000)) << said.constData();
    EXPECT_EQ(later.exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return nimbral.notesOnDisk() == before + 1; }, 10000))
        << nimbral.notesOnDisk();
    EXPECT_EQ(nimbral.process().state(), QProcess::Running);
}

// A program killed while running leaves its socket file behind; the next start must not take it
// for a running program.
TEST(SingleInstance, aSocketLeftByACrashDoesNotBlockTheNextStart) {
    NimbralProcess nimbral;
    ASSERT_TRUE(nimbral.start());
    ASSERT_TRUE(waitUntil([&] { return !nimbral.socketFile().isEmpty(); }, 20000));
    nimbral.process().kill();
    nimbral.process().waitForFinished();
    ASSERT_FALSE(nimbral.socketFile().isEmpty()) << "the socket is left behind";

    // The notes file is there from the first run, so the restart is known by its lock; a start
    // before that would race it to be the program.
    ASSERT_TRUE(nimbral.launch());
    ASSERT_TRUE(waitUntil([&] { return nimbral.instanceLockHeld(); }, 10000));
    const int before = nimbral.notesOnDisk();
    EXPECT_EQ(nimbral.runAgain({quickNote}), 0);
    EXPECT_TRUE(waitUntil([&] { return nimbral.notesOnDisk() == before + 1; }, 10000));
}

namespace {

// A client of the program's socket that writes bytes as they fit and watches for the program to
// close the connection.
class RawClient {
public:
    explicit RawClient(const QString& path)
        : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::strncpy(address.sun_path, native.constData(), sizeof(address.sun_path) - 1);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawClient() { close(m_fd); }
    bool connected() const { return m_connected; }
    // Sends what the socket takes of `bytes` from `*sent` on; false once the program has gone.
    bool send(const QByteArray& bytes, qsizetype* sent) {
        while (*sent < bytes.size()) {
            const ssize_t n =
                ::send(m_fd, bytes.constData() + *sent, size_t(bytes.size() - *sent), MSG_NOSIGNAL);
            if (n < 0) return errno == EAGAIN;
            *sent += n;
        }
        return true;
    }
    // Whether the program closed its end.
    bool dropped() {
        char byte;
        const ssize_t n = recv(m_fd, &byte, 1, 0);
        return n == 0 || (n < 0 && errno != EAGAIN);
    }

private:
    int m_fd;
    bool m_connected = false;
};

} // namespace

// A message longer than any start sends, or a connection that sends nothing, is dropped; the
// program keeps taking later starts meanwhile.
TEST(SingleInstance, anOversizeOrSilentConnectionIsDroppedWithoutStallingTheProgram) {
    NimbralProcess nimbral;
    ASSERT_TRUE(nimbral.start());
    ASSERT_TRUE(waitUntil([&] { return !nimbral.socketFile().isEmpty(); }, 20000));
    const QString path = nimbral.socketFile();
    for (const QByteArray& message : {QByteArray(4 * 1024 * 1024, 'x'), QByteArray()}) {
        SCOPED_TRACE(message.size());
        RawClient client(path);
        ASSERT_TRUE(client.connected());
        qsizetype sent = 0;
        ASSERT_TRUE(client.send(message, &sent));
        const int before = nimbral.notesOnDisk();
        EXPECT_EQ(nimbral.runAgain({quickNote}), 0);
        EXPECT_TRUE(waitUntil([&] { return nimbral.notesOnDisk() == before + 1; }, 10000));
        EXPECT_TRUE(waitUntil([&] { return !client.send(message, &sent) || client.dropped(); }, 20000));
    }
    EXPECT_EQ(nimbral.process().state(), QProcess::Running);
}

// Without XDG_RUNTIME_DIR the socket goes into a folder of the user's own in the temporary folder;
// one made by someone else, open to others or a link is not used, and the lock alone keeps a
// second program from running.
TEST(SingleInstance, aFallbackFolderThatIsNotPrivateIsNotUsed) {
    const struct {
        const char* name;
        std::function<bool(const QByteArray& folder, const QByteArray& elsewhere)> prepare;
        bool usable;
    } cases[] = {
        {"absent", [](const QByteArray&, const QByteArray&) { return true; }, true},
        {"openToOthers",
         [](const QByteArray& folder, const QByteArray&) {
             return mkdir(folder.constData(), 0700) == 0 && chmod(folder.constData(), 0777) == 0;
         },
         false},
        {"someoneElses",
         [](const QByteArray& folder, const QByteArray&) {
             return mkdir(folder.constData(), 0700) == 0 && chown(folder.constData(), 65534, 65534) == 0;
         },
         false},
        {"link",
         [](const QByteArray& folder, const QByteArray& elsewhere) {
             return mkdir(elsewhere.constData(), 0700) == 0 &&
                    symlink(elsewhere.constData(), folder.constData()) == 0;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the superuser can give a folder away.
        if (std::string_view(c.name) == "someoneElses" && geteuid() != 0) continue;
        NimbralProcess nimbral;
        const QString tmp = nimbral.homeFile(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkpath(tmp));
        nimbral.environment().remove(QStringLiteral("XDG_RUNTIME_DIR"));
        nimbral.environment().insert(QStringLiteral("TMPDIR"), tmp);
        const QString folder = tmp + QStringLiteral("/Nimbral-") + QString::number(getuid());
        const QString elsewhere = nimbral.homeFile(QStringLiteral("elsewhere"));
        ASSERT_TRUE(c.prepare(QFile::encodeName(folder), QFile::encodeName(elsewhere)));
        ASSERT_TRUE(nimbral.start());
        const int before = nimbral.notesOnDisk();
        QByteArray err;
        EXPECT_EQ(nimbral.runAgain({quickNote}, nullptr, &err), c.usable ? 0 : 1) << err.constData();
        EXPECT_EQ(nimbral.process().state(), QProcess::Running);
        if (c.usable) {
            EXPECT_TRUE(waitUntil([&] { return nimbral.notesOnDisk() == before + 1; }, 10000));
            EXPECT_EQ(QDir(folder).entryList(QDir::System).size(), 1);
        } else {
            EXPECT_TRUE(err.contains("cannot be reached")) << err.constData();
            EXPECT_TRUE(QDir(folder).entryList(QDir::System).isEmpty());
            EXPECT_TRUE(QDir(elsewhere).entryList(QDir::System).isEmpty());
            EXPECT_EQ(nimbral.notesOnDisk(), before);
        }
    }
}

// The quick note is still inside the store's 0.8 s delay when the signal comes.
TEST(SavePoints, aTerminationSignalSavesTheLatestNote) {
    NimbralProcess nimbral;
    ASSERT_TRUE(nimbral.start());
    const int before = nimbral.notesOnDisk();
    ASSERT_EQ(nimbral.runAgain({quickNote}), 0);
    nimbral.process().terminate();
    ASSERT_TRUE(nimbral.process().waitForFinished(20000));
    EXPECT_EQ(nimbral.process().exitCode(), 0);
    EXPECT_EQ(nimbral.notesOnDisk(), before + 1);
}

namespace {

// logind as far as the program uses it, on a private bus: hands out delay locks (one end of a
// pipe; the other end reads end-of-file once the program closed its lock) and sends the signals.
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~FakeLogind() override {
        for (const int fd : locks)
            close(fd);
    }
    std::vector<int> locks; // our ends of the locks handed out

    bool released(size_t lock) const {
        pollfd watched{locks.at(lock), POLLIN, 0};
        return poll(&watched, 1, 0) == 1 && (watched.revents & (POLLHUP | POLLIN));
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString&, const QString&, const QString&, const QString&) {
        int ends[2];
        if (pipe(ends) != 0) return {};
        locks.push_back(ends[0]);
        QDBusUnixFileDescriptor lock(ends[1]); // keeps a copy of its own
        close(ends[1]);
        return lock;
    }
};

} // namespace

TEST(SavePoints, sleepSavesTheLatestNoteBeforeReleasingItsLockAndTakesANewOneAfter) {
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return daemon.canReadLine(); }, 10000));
    const QString address = QString::fromUtf8(daemon.readLine().trimmed());
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("fake-system-bus"));
        ASSERT_TRUE(bus.isConnected());
        FakeLogind logind;
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.login1")));
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &logind,
                                       QDBusConnection::ExportAllSlots));
        const auto prepareForSleep = [&](bool start) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                             QStringLiteral("org.freedesktop.login1.Manager"),
                                                             QStringLiteral("PrepareForSleep"));
            signal << start;
            return bus.send(signal);
        };

        NimbralProcess nimbral;
        nimbral.environment().insert(QStringLiteral("NIMBRAL_SYSTEM_BUS"), address);
        ASSERT_TRUE(nimbral.start());
        ASSERT_TRUE(waitUntil([&] { return logind.locks.size() == 1; }));
        EXPECT_FALSE(logind.released(0));
        const int before = nimbral.notesOnDisk();
        ASSERT_EQ(nimbral.runAgain({quickNote}), 0);

        ASSERT_TRUE(prepareForSleep(true));
        ASSERT_TRUE(waitUntil([&] { return logind.released(0); }));
        EXPECT_EQ(nimbral.notesOnDisk(), before + 1);

        ASSERT_TRUE(prepareForSleep(false));
        EXPECT_TRUE(waitUntil([&] { return logind.locks.size() == 2; }));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-system-bus"));
    daemon.kill();
    daemon.waitForFinished();
}

// The notes file is replaced whole: a program killed at any moment of a run of saves leaves the
// notes of the last save or of the one under way, never a mix and never a file that does not read.
TEST(SavePoints, aKillDuringSavesLeavesTheOldOrTheNewNotes) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NIMBRAL_DATA"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    const QString notesFile = home.filePath(QStringLiteral("data/notes.json"));
    for (int trial = 0; trial < 200; ++trial) {
        QProcess saver;
        saver.setProcessEnvironment(environment);
        saver.start(QStringLiteral(SAVE_LOOP_BINARY), {});
        ASSERT_TRUE(saver.waitForStarted());
        // Lines "saving N" and "saved N"; the kill comes right after a random one of the first few.
        const int lines = 1 + int(QRandomGenerator::global()->bounded(6));
        QList<QByteArray> seen;
        while (seen.size() < lines && saver.waitForReadyRead(10000))
            while (saver.canReadLine())
                seen.append(saver.readLine().trimmed());
        ASSERT_GE(seen.size(), lines);
        saver.kill();
        saver.waitForFinished();
        while (saver.canReadLine())
            seen.append(saver.readLine().trimmed());

        // The last completed save (at first, what the program found), and the one that may have
        // been under way.
        int saved = -1, saving = -1;
        for (const QByteArray& line : seen) {
            const QList<QByteArray> words = line.split(' ');
            const int count = words[1].toInt();
            if (words[0] == "saved")
                saved = count;
            else if (saving < 0)
                saved = count - 1;
            if (words[0] == "saving") saving = count;
        }
        QFile file(notesFile);
        if (!file.exists()) {
            EXPECT_EQ(trial, 0) << "a finished save left no file";
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << trial;
        const auto decoded = NoteJson::decodeNotes(file.readAll());
        ASSERT_TRUE(decoded.value) << "trial " << trial << ": " << decoded.error.toStdString();
        const int count = int(decoded.value->size());
        EXPECT_TRUE(count == saving || count == saved)
            << "trial " << trial << ": " << count << " notes, saved " << saved << ", saving " << saving;
    }
}

#include "ShellProcessTest.moc"
