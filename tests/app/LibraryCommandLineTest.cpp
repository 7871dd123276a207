#include "NimbralProcess.h"
#include "support/Wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using nimbral::test::NimbralProcess;
using nimbral::test::waitUntil;

namespace {

const QString importOption = QStringLiteral("--import");
const QString exportOption = QStringLiteral("--export-markdown");

// A small Markdown folder as another program leaves it: a note at the top and one in a subfolder.
QString writeVault(const NimbralProcess& nimbral) {
    const QString vault = nimbral.homeFile(QStringLiteral("vault"));
    QDir().mkpath(vault + QStringLiteral("/Trip"));
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(vault + QStringLiteral("/Groceries.md"), "# Groceries\n\n- [ ] oat milk\n- [x] bread\n");
    write(vault + QStringLiteral("/Trip/Plan.md"), "Leave at **seven**, ferry at nine.\n");
    return vault;
}

int markdownFilesIn(const QString& folder) {
    int count = 0;
    for (QDirIterator it(folder, {QStringLiteral("*.md")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext(); it.next())
        ++count;
    return count;
}

QByteArray notesText(const NimbralProcess& nimbral) {
    QFile file(nimbral.notesFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Without a running program each option does its work itself, prints its report and ends; an
// export imported again adds nothing, since every note keeps its id in the front matter.
TEST(LibraryCommandLine, importsAndExportsOnItsOwnAndAnExportComesBackOnce) {
    NimbralProcess nimbral;
    const QString vault = writeVault(nimbral);
    QByteArray out, err;
    ASSERT_EQ(nimbral.runAgain({importOption, vault}, &out, &err), 0) << err.constData();
    EXPECT_FALSE(out.isEmpty());
    const int imported = nimbral.notesOnDisk();
    EXPECT_GE(imported, 2);
    EXPECT_TRUE(notesText(nimbral).contains("oat milk"));
    EXPECT_TRUE(notesText(nimbral).contains("ferry at nine"));

    const QString exported = nimbral.homeFile(QStringLiteral("export"));
    ASSERT_EQ(nimbral.runAgain({exportOption, exported}, &out, &err), 0) << err.constData();
    EXPECT_EQ(markdownFilesIn(exported), imported);

    ASSERT_EQ(nimbral.runAgain({importOption, exported}, &out, &err), 0) << err.constData();
    EXPECT_EQ(nimbral.notesOnDisk(), imported);
}

TEST(LibraryCommandLine, aPathWithNothingToReadEndsWithTheReason) {
    NimbralProcess nimbral;
    const QString empty = nimbral.homeFile(QStringLiteral("empty"));
    QDir().mkpath(empty);
    for (const QString& path : {empty, nimbral.homeFile(QStringLiteral("missing"))}) {
        QByteArray out, err;
        EXPECT_EQ(nimbral.runAgain({importOption, path}, &out, &err), 1) << path.toStdString();
        EXPECT_FALSE(err.isEmpty()) << path.toStdString();
    }
    // At most the empty note a fresh library starts with.
    EXPECT_LE(nimbral.notesOnDisk(), 1) << "nothing was imported";
}

// The running program owns the notes file: it does both and the start that asked only hands over.
TEST(LibraryCommandLine, aRunningProgramImportsAndExportsWhatALaterStartAsks) {
    NimbralProcess nimbral;
    ASSERT_TRUE(nimbral.start());
    ASSERT_TRUE(
        waitUntil([&] { return nimbral.instanceLockHeld() && !nimbral.socketFile().isEmpty(); }, 20000));
    const int before = nimbral.notesOnDisk();
    QByteArray out, err;
    ASSERT_EQ(nimbral.runAgain({importOption, writeVault(nimbral)}, &out, &err), 0) << err.constData();
    EXPECT_TRUE(out.contains("running Nimbral")) << out.constData();
    EXPECT_TRUE(waitUntil([&] { return nimbral.notesOnDisk() == before + 2; }, 10000))
        << nimbral.notesOnDisk();

    const QString exported = nimbral.homeFile(QStringLiteral("export"));
    ASSERT_EQ(nimbral.runAgain({exportOption, exported}, &out, &err), 0) << err.constData();
    EXPECT_TRUE(out.contains("running Nimbral")) << out.constData();
    EXPECT_TRUE(waitUntil([&] { return markdownFilesIn(exported) == before + 2; }, 10000))
        << markdownFilesIn(exported);
    EXPECT_EQ(nimbral.process().state(), QProcess::Running);
}
