#include "NimbralProcess.h"
#include "model/NoteJson.h"
#include "support/Wait.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QRandomGenerator>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace nimbral;
using nimbral::test::NimbralProcess;
using nimbral::test::waitUntil;

namespace {

const QString quickNote = QStringLiteral("--quick-note");

} // namespace

TEST(CommandLine, helpVersionAndUnknownOptions) {
    const struct {
        QStringList arguments;
        QByteArray outContains;
        QByteArray errContains;
    } cases[] = {
        {{"--help"}, "--quick-note", ""},
        {{"--help"}, "--toggle", ""},
        {{"--version"}, "Nimbral 1.0\n", ""},
        {{"--frobnicate", "--version"}, "Nimbral 1.0\n", "unknown option --frobnicate"},
    };
    for (const auto& c : cases) {
        NimbralProcess nimbral;
        QByteArray out, err;
        EXPECT_EQ(nimbral.runAgain(c.arguments, &out, &err), 0) << err.constData();
        EXPECT_TRUE(out.contains(c.outContains)) << out.constData();
        EXPECT_TRUE(err.contains(c.errContains)) << err.constData();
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
    const QByteArray lockPath =
        QFile::encodeName(nimbral.runtimeFolder() + QStringLiteral("/nimbral.socket.lock"));
    const auto lockedByTheFirst = [&] {
        const int fd = open(lockPath.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return false;
        const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
        close(fd);
        return held;
    };
    ASSERT_TRUE(nimbral.launch());
    ASSERT_TRUE(waitUntil(lockedByTheFirst, 10000));
    EXPECT_EQ(nimbral.runAgain({quickNote}), 0);
    // The fresh data folder's first note and the quick note.
    EXPECT_TRUE(waitUntil([&] { return nimbral.notesOnDisk() == 2; }, 10000)) << nimbral.notesOnDisk();
    EXPECT_EQ(nimbral.process().state(), QProcess::Running);
}

// A program killed while running leaves its socket file behind; the next start must not take it
// for a running program.
TEST(SingleInstance, aSocketLeftByACrashDoesNotBlockTheNextStart) {
    NimbralProcess nimbral;
    const QByteArray path = QFile::encodeName(nimbral.runtimeFolder() + QStringLiteral("/nimbral.socket"));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));

    ASSERT_TRUE(nimbral.start());
    const int before = nimbral.notesOnDisk();
    EXPECT_EQ(nimbral.runAgain({quickNote}), 0);
    EXPECT_TRUE(waitUntil([&] { return nimbral.notesOnDisk() == before + 1; }, 10000));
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
