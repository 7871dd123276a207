/*
 * Checks the command line and the running binary. LaunchOptions::parse is tried on a table of
 * argument lists. The built program is then started with a scratch configuration to see the
 * self-test's single line, the icon export, and a normal exit on SIGTERM.
 */
#include "app/LaunchOptions.h"
#include "platform/UserDefaults.h"
#include "support/Wait.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbral;
using Mode = LaunchOptions::Mode;

// Traced through the table: --export-icon with a path wins over every other option and keeps its
// first path, while one without a path is ignored. --export-apple-notes needs a path and then
// beats --self-test, and --self-test beats --organize-demo. Only whole options count, so
// --self-testing starts normally.
TEST(LaunchOptions, decisionsInTheirOrder) {
    const struct {
        QStringList arguments;
        Mode mode;
        QString iconPath;
        // Rows that stop early leave the later fields empty, so a notes database is expected only
        // in the export-apple-notes row.
        QString notesDatabase;
    } cases[] = {
        {{}, Mode::normal, {}},
        {{"--export-apple-notes", "/tmp/NoteStore.sqlite", "--self-test"},
         Mode::exportAppleNotes,
         {},
         "/tmp/NoteStore.sqlite"},
        {{"--export-apple-notes", "a", "--export-icon", "b"}, Mode::exportIcon, "b"},
        {{"--self-test", "--export-apple-notes"}, Mode::selfTest, {}},
        {{"--export-icon", "/tmp/a.png"}, Mode::exportIcon, "/tmp/a.png"},
        {{"--self-test", "--export-icon", "/tmp/a.png"}, Mode::exportIcon, "/tmp/a.png"},
        {{"--export-icon", "a", "--export-icon", "b"}, Mode::exportIcon, "a"},
        {{"--export-icon"}, Mode::normal, {}},
        {{"--self-test", "--export-icon"}, Mode::selfTest, {}},
        {{"--organize-demo", "--self-test"}, Mode::selfTest, {}},
        {{"--organize-demo"}, Mode::organizeDemo, {}},
        {{"--self-testing"}, Mode::normal, {}},
    };
    for (const auto& c : cases) {
        const LaunchOptions options = LaunchOptions::parse(c.arguments);
        EXPECT_EQ(options.mode, c.mode) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(options.iconPath, c.iconPath);
        EXPECT_EQ(options.notesDatabase, c.notesDatabase);
    }
}

namespace {

struct ProcessResult {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ProcessResult runNimbral(const QStringList& arguments, const QString& configHome) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pointing XDG_CONFIG_HOME at the test's folder keeps the run away from the user's real
    // preferences.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(NIMBRAL_BINARY), arguments);
    // Allows up to a minute for the process to end; a timeout fails the test, but the result is
    // still returned.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

TEST(Launch, selfTestPrintsOneLineAndLeavesThePreferencesAsTheyWere) {
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("Nimbral/defaults.json"));
    {
        UserDefaults defaults(path);
        defaults.set(QStringLiteral("selectedNoteID"),
                     QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
        defaults.set(QStringLiteral("other"), true);
    }
    const ProcessResult run = runNimbral({QStringLiteral("--self-test")}, home.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, QByteArray("self-test ok\n"));
    UserDefaults after(path);
    EXPECT_EQ(after.get<QString>(QStringLiteral("selectedNoteID")),
              QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    // The self-test leaves the selected note as stored and adds no folderFilter key.
    EXPECT_FALSE(after.contains(QStringLiteral("folderFilter")));
}

TEST(Launch, iconExportWritesAPngAndAMissingFolderStillExitsZero) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("icon.png"));
    EXPECT_EQ(runNimbral({QStringLiteral("--export-icon"), png}, dir.path()).exitCode, 0);
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(1024, 1024));
    EXPECT_TRUE(image.hasAlphaChannel());

    const QString missing = dir.filePath(QStringLiteral("no/such/folder/icon.png"));
    // Failing to write is no failure of the run: the exit code stays 0 and no file appears.
    EXPECT_EQ(runNimbral({QStringLiteral("--export-icon"), missing}, dir.path()).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A session ending sends SIGTERM: the program leaves its event loop normally, saving on the way.
TEST(Launch, terminationSignalQuitsNormally) {
    QTemporaryDir dir;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("NIMBRAL_DATA"), dir.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path()); // no handing over to another run
    environment.insert(QStringLiteral("NIMBRAL_SYSTEM_BUS"), QStringLiteral("unix:path=/nonexistent"));
    // The offscreen platform lets the window open without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(NIMBRAL_BINARY), {});
    ASSERT_TRUE(process.waitForStarted());
    const QString notes = dir.filePath(QStringLiteral("data/notes.json"));
    // Terminating waits until the notes file exists, which marks the program as up.
    ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(notes); }, 20000));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // SIGTERM must end it with a normal exit and code 0, not a crash.
    EXPECT_EQ(process.exitCode(), 0);
}
