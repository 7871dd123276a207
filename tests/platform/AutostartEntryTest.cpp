/*
 * Tests AutostartEntry, which manages one desktop entry file at a given path for a given program
 * path. isEnabled is read from the file on disk, so tests write or remove files and then check it.
 * setEnabled writes or removes the file and returns nullopt on success or a failure message
 * otherwise. The write test checks how the Exec line quotes the program path and runs
 * desktop-file-validate over the result.
 */
#include "platform/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// Creates missing parent folders first. ASSERT_TRUE inside a void helper returns only from the
// helper, so a failed open lets the test go on and fail later.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One parameter case. name becomes the test name suffix, and enabled is the expected isEnabled
// result.
struct EntryOnDisk {
    const char* name;
    const char* contents; // nullptr: no file
    bool enabled;
};

class AutostartEntryState : public testing::TestWithParam<EntryOnDisk> {};

} // namespace

TEST_P(AutostartEntryState, isOnWhenTheFileExistsAndIsNotHidden) {
    QTemporaryDir dir;
    const AutostartEntry entry(dir.filePath(QStringLiteral("autostart/nimbral.desktop")),
                               QStringLiteral("/usr/bin/nimbral"));
    if (GetParam().contents) writeFile(entry.path(), GetParam().contents);
    EXPECT_EQ(GetParam().enabled, entry.isEnabled());
}

// hiddenFalse counts as on even without a Type line, and hiddenSpaced shows that spaces around the
// = still hide the entry.
INSTANTIATE_TEST_SUITE_P(
    Entries, AutostartEntryState,
    testing::Values(EntryOnDisk{"absent", nullptr, false},
                    EntryOnDisk{"plain", "[Desktop Entry]\nType=Application\nExec=nimbral\n", true},
                    EntryOnDisk{"hidden", "[Desktop Entry]\nType=Application\nHidden=true\n", false},
                    EntryOnDisk{"hiddenFalse", "[Desktop Entry]\nHidden=false\n", true},
                    EntryOnDisk{"hiddenSpaced", "[Desktop Entry]\nHidden = true\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutostartEntry, followsXdgConfigHome) {
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const AutostartEntry entry = AutostartEntry::forUser(QStringLiteral("/usr/bin/nimbral"));
    // The environment is restored before path() is read, so the path must be fixed when forUser
    // builds the entry.
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_EQ(dir.filePath(QStringLiteral("autostart/nimbral.desktop")), entry.path());
}

// The entry is written, read back as on, passes the desktop's own validator, and is removed again.
TEST(AutostartEntry, writesAValidEntryAndRemovesIt) {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate (desktop-file-utils) is missing";
    QTemporaryDir dir;
    // The program path has a space, a quote, a dollar and a percent, so the test exercises Exec
    // quoting.
    const AutostartEntry entry(dir.filePath(QStringLiteral("config/autostart/nimbral.desktop")),
                               QStringLiteral("/opt/My Apps/nim\"bral$1%"));

    EXPECT_EQ(std::nullopt, entry.setEnabled(true));
    EXPECT_TRUE(entry.isEnabled());
    QFile file(entry.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // In the file the path is quoted. The quote and the dollar each get a backslash, which string
    // escaping then doubles, % becomes %%, and --login-launch follows.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/opt/My Apps/nim\\\\\"bral\\\\$1%%\" --login-launch\n")))
        << text.toStdString();

    QProcess validate;
    validate.start(validator, {entry.path()});
    ASSERT_TRUE(validate.waitForFinished());
    EXPECT_EQ(0, validate.exitCode())
        << validate.readAllStandardOutput().toStdString() << validate.readAllStandardError().toStdString();
    // Empty output means the validator printed no warnings either.
    EXPECT_TRUE(validate.readAllStandardOutput().trimmed().isEmpty());

    EXPECT_EQ(std::nullopt, entry.setEnabled(false));
    EXPECT_FALSE(QFile::exists(entry.path()));
    EXPECT_FALSE(entry.isEnabled());
    // Disabling an entry that is already absent still succeeds.
    EXPECT_EQ(std::nullopt, entry.setEnabled(false));
}

// A file where the autostart folder should be cannot be got round, even by a privileged user.
TEST(AutostartEntry, reportsAFolderThatCannotBeMade) {
    QTemporaryDir dir;
    // A plain file named autostart makes the folder impossible to create, whatever the
    // permissions.
    writeFile(dir.filePath(QStringLiteral("autostart")), "not a folder");
    const AutostartEntry entry(dir.filePath(QStringLiteral("autostart/nimbral.desktop")),
                               QStringLiteral("/usr/bin/nimbral"));
    const std::optional<QString> failure = entry.setEnabled(true);
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_FALSE(entry.isEnabled());
}
