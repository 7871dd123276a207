/*
 * Reads fixture folders with MarkdownFolderReader and GnoteFolderReader, renders each
 * ImportedLibrary as text, and compares it with an expected file through Fixture::expectMatches.
 * It then checks ImportSource::kindOf on several paths. described writes each note through
 * describe, then the folder list, then the unreadable entries. copiedVault first gives the
 * Markdown fixture fixed file times.
 */
#include "import/GnoteFolderReader.h"
#include "import/ImportSource.h"
#include "import/MarkdownFolderReader.h"
#include "import/TextMarkup.h"
#include "support/Fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// The same value goes to the readers and to describe.
constexpr double bodySize = 17;
const QString fixtures = QStringLiteral(NIMBRAL_IMPORT_FIXTURES);

QString described(const ImportedLibrary& library) {
    QString out;
    for (const ImportedLibrary::Entry& entry : library.notes)
        out += describe(entry.note, entry.folder, bodySize);
    QStringList folders;
    for (const QStringList& folder : library.folders)
        folders.append(u'/' + folder.join(u'/'));
    // All folders go on one line, after all the notes.
    out += QStringLiteral("== folders: %1\n").arg(folders.join(QStringLiteral(", ")));
    for (const QString& unreadable : library.unreadable)
        out += QStringLiteral("== unreadable: %1\n").arg(unreadable);
    return out;
}

// The vault copied with every file's times set to one moment, so dates from file times are fixed.
QString copiedVault(const QTemporaryDir& dir) {
    const QDir source(fixtures + QStringLiteral("/vault"));
    const QDateTime moment = QDateTime::fromString(QStringLiteral("2020-01-02T03:04:05Z"), Qt::ISODate);
    // Hidden files are copied too, so the reader's skipping of hidden folders is exercised; dot
    // entries are left out.
    QDirIterator it(source.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = QDir(dir.path()).filePath(source.relativeFilePath(from));
        // QFile::copy does not create folders, so the target's folder is made first.
        QDir().mkpath(QFileInfo(to).path());
        EXPECT_TRUE(QFile::copy(from, to));
        QFile file(to);
        // setFileTime works on an open file, hence the ReadWrite open.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(moment, QFileDevice::FileModificationTime);
    }
    return dir.path();
}

} // namespace

// Every construct of a hand-written vault: headings, inline styles, nested, numbered and task lists,
// rules, fenced code, links and images, foreign front matter, CRLF lines, Latin-1 text, hidden
// folders passed over.
TEST(MarkdownFolderReader, readsEveryConstructOfAHandWrittenVault) {
    QTemporaryDir dir;
    const ImportedLibrary library = MarkdownFolderReader::read(copiedVault(dir), bodySize);
    // Links to files name the copy's folder, which changes from run to run.
    const QString text = described(library).replace(QUrl::fromLocalFile(dir.path()).toString(), QStringLiteral("file://VAULT"));
    Fixture::expectMatches(fixtures + QStringLiteral("/vault.expected"), text.toUtf8());
    // Every note read from the vault carries a source identifier.
    for (const ImportedLibrary::Entry& entry : library.notes)
        EXPECT_TRUE(entry.note.sourceID.has_value());
}

TEST(GnoteFolderReader, readsNoteFilesWithNotebooksAndLeavesOutTemplatesBackupsAndDamagedFiles) {
    const QString folder = fixtures + QStringLiteral("/gnote");
    const ImportedLibrary library = GnoteFolderReader::read(folder, bodySize);
    Fixture::expectMatches(fixtures + QStringLiteral("/gnote.expected"), described(library).toUtf8());
    // The templates, backups and damaged files in the fixture give no notes; only two survive.
    ASSERT_EQ(library.notes.size(), 2);
    EXPECT_EQ(library.notes[0].folder, QStringList{QStringLiteral("Home & Garden")});
    EXPECT_TRUE(library.notes[0].note.pinned);
    EXPECT_EQ(library.notes[0].note.sourceID, QStringLiteral("note-file:6a1c3a8e-4a5f-4b77-9f7e-2d4c1b0a9e11"));
    // 2009-03-11T10:20:30.1234560+01:00 and 2026-12-14T18:52:50.949711Z, to the nearest millisecond.
    EXPECT_EQ(Dates::toDateTime(library.notes[0].note.created).toMSecsSinceEpoch(), 1236763230123);
    EXPECT_EQ(Dates::toDateTime(library.notes[0].note.updated).toMSecsSinceEpoch(), 1797274370950);
    ASSERT_EQ(library.unreadable.size(), 1);
    // The damaged file is named, followed by the line where reading failed.
    EXPECT_TRUE(library.unreadable[0].startsWith(QStringLiteral("8c3e5ca0-6c71-4d99-b190-4f6e3d2cb0f3.note: line ")))
        << library.unreadable[0].toStdString();
}

TEST(ImportSource, tellsTheKindOfAPath) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("mac"));
    // An empty file with the database's name is enough; both the folder and the file are
    // recognised.
    QFile(dir.filePath(QStringLiteral("mac/NoteStore.sqlite"))).open(QIODevice::WriteOnly);
    // An ordinary file and a missing path both give no kind.
    QFile(dir.filePath(QStringLiteral("plain.txt"))).open(QIODevice::WriteOnly);
    const struct {
        QString path;
        std::optional<ImportSource::Kind> kind;
    } cases[] = {
        {fixtures + QStringLiteral("/gnote"), ImportSource::Kind::noteFiles},
        {fixtures + QStringLiteral("/vault"), ImportSource::Kind::markdownFolder},
        {dir.filePath(QStringLiteral("mac")), ImportSource::Kind::notesDatabase},
        {dir.filePath(QStringLiteral("mac/NoteStore.sqlite")), ImportSource::Kind::notesDatabase},
        {dir.filePath(QStringLiteral("plain.txt")), std::nullopt},
        {dir.filePath(QStringLiteral("missing")), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportSource::kindOf(c.path), c.kind) << c.path.toStdString();
}
