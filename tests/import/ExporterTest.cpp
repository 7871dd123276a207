/*
 * Checks the Apple Notes reading path in two ways. One runs the built program with
 * --export-apple-notes on a folder and compares its output, errors and exit status. The other
 * calls NotesDatabase::read directly on databases that NotesDatabaseBuilder damaged in one way
 * each. A further test checks that broken note bodies leave the other notes whole, and
 * ProtobufReader is walked over malformed and sound messages. The sample database and its
 * write-ahead log are compared byte for byte before and after the export.
 */
#include "import/NoteDocument.h"
#include "import/NotesDatabase.h"
#include "import/NotesDatabaseBuilder.h"
#include "import/ProtobufReader.h"
#include "import/SampleNotes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// Exit status and both output streams of one exporter run.
struct ExportRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ExportRun exportNotes(const QString& path) {
    QProcess process;
    // NIMBRAL_BINARY is the path of the program under test, fixed when the tests are built.
    process.start(QStringLiteral(NIMBRAL_BINARY), {QStringLiteral("--export-apple-notes"), path});
    // EXPECT rather than ASSERT so the run is still returned after the 60-second time-out and its
    // output can be shown.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Gives an empty array for a missing or unreadable file, which the write-ahead log check below
// relies on.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Exporter, printsEveryFolderAndNoteOfTheDatabaseAndLeavesItsFilesAlone) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("NoteStore.sqlite"));
    buildSampleNotes(database);
    // Snapshots are taken before the export, so any write by the exporter shows as a difference.
    // That includes folding the log back into the main file.
    const QByteArray before = contents(database), walBefore = contents(database + QStringLiteral("-wal"));
    ASSERT_FALSE(walBefore.isEmpty()) << "the last note should live only in the write-ahead log";

    // The exporter is given the folder, not the database file itself.
    const ExportRun run = exportNotes(dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed().toStdString(), sampleNotesJson.toStdString());
    // The one note whose body is not gzip is reported and kept without a body.
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("N-BROKEN")) << run.err.toStdString();
    EXPECT_EQ(contents(database), before);
    EXPECT_EQ(contents(database + QStringLiteral("-wal")), walBefore);
}

TEST(Exporter, aFileItCannotReadGivesOneLineAndAFailingStatus) {
    // The message the first three cases share.
    const QString notNotes = QStringLiteral("This file isn't a Notes database.");
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
        QString message;
    } cases[] = {
        {"text file",
         [](const QString& p) {
             QFile f(p);
             // A fatal assertion inside the lambda returns only from the lambda; the later
             // comparison then fails for this case.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(5000, 'x'));
         },
         notNotes},
        {"SQLite without the Notes tables",
         [](const QString& p) {
             NotesDatabaseBuilder db(p);
             // Still an SQLite file, but without one of the tables the reader looks for.
             db.exec(QStringLiteral("DROP TABLE Z_PRIMARYKEY"));
         },
         notNotes},
        {"entities without notes",
         [](const QString& p) {
             NotesDatabaseBuilder db(p);
             // Keeps every table but removes the ICNote entity row, so no note entity is listed.
             db.exec(QStringLiteral("DELETE FROM Z_PRIMARYKEY WHERE Z_NAME = 'ICNote'"));
         },
         notNotes},
        {"another version's columns",
         [](const QString& p) {
             NotesDatabaseBuilder db(p);
             // Losing a column the reader needs is reported as another Notes version, not as a
             // non-Notes file.
             db.exec(QStringLiteral("ALTER TABLE ZICCLOUDSYNCINGOBJECT DROP COLUMN ZTITLE2"));
         },
         QStringLiteral("This Notes database comes from a version of Notes that Nimbral can't read.")},
        {"pages overwritten",
         [](const QString& p) {
             {
                 // The inner scope closes the builder before the raw file is opened below.
                 NotesDatabaseBuilder db(p);
                 const qint64 folder = db.folder(QStringLiteral("F"), QStringLiteral("F"), db.account("A", "A"));
                 for (int i = 0; i < 50; ++i)
                     db.note(QString::number(i), QStringLiteral("N"), folder, QByteArray(300, 'x'), 0, 0);
                 // The checkpoint moves the notes from the write-ahead log into the main file, so
                 // the overwrite below reaches them.
                 db.checkpoint();
             }
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.seek(4096));
             // Keeps the first 4096 bytes and fills the rest with 'Z', so the file still starts
             // like the database it was while its later contents are gone.
             f.write(QByteArray(f.size() - 4096, 'Z'));
         },
         QStringLiteral("This Notes database is damaged.")},
        {"no creation date",
         [](const QString& p) {
             NotesDatabaseBuilder db(p);
             // Both creation-date columns are dropped in one exec; with both gone the database
             // counts as an unreadable version.
             db.exec(QStringLiteral("ALTER TABLE ZICCLOUDSYNCINGOBJECT DROP COLUMN ZCREATIONDATE1; "
                                    "ALTER TABLE ZICCLOUDSYNCINGOBJECT DROP COLUMN ZCREATIONDATE3"));
         },
         QStringLiteral("This Notes database comes from a version of Notes that Nimbral can't read.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("NoteStore.sqlite"));
        c.make(path);
        // The result holds a QString on failure and the folder list on success.
        const auto result = NotesDatabase::read(path);
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result).toStdString(), c.message.toStdString());
    }

    QTemporaryDir dir;
    // A path that does not exist: status 1, nothing on standard output, and one error line naming
    // the path in curly quotes.
    const ExportRun missing = exportNotes(dir.filePath(QStringLiteral("nowhere")));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_EQ(missing.err.toStdString(), QStringLiteral("There's no Notes database at \u201C%1\u201D.\n")
                                             .arg(dir.filePath(QStringLiteral("nowhere")))
                                             .toStdString());
}

TEST(Exporter, aDamagedBodyLeavesThatNoteWithoutBodyAndTheOthersWhole) {
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"not gzip", "plain bytes"},
        {"gzip cut short", gzip(Proto().text(1, QStringLiteral("x")).data()).left(12)},
        {"protobuf cut short",
         gzip(Proto()
                  .message(2, Proto().message(3, Proto().text(2, QStringLiteral("Hello"))))
                  .data()
                  .chopped(2))},
        {"a run past the text", noteBody(QStringLiteral("Hi"), {Proto().varint(1, 3)})},
        {"a run longer than any text", noteBody(QStringLiteral("Hi"), {Proto().varint(1, 0xFFFFFFFFFFull)})},
        {"runs that add up past the text",
         noteBody(QStringLiteral("Hi"), {Proto().varint(1, 2), Proto().varint(1, 0x7FFFFFFF)})},
        {"no document", gzip(Proto().text(1, QStringLiteral("x")).data())},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NoteStore.sqlite"));
    {
        NotesDatabaseBuilder db(path);
        const qint64 folder = db.folder(QStringLiteral("F"), QStringLiteral("F"), db.account("A", "A"));
        for (const auto& c : cases)
            db.note(QString::fromLatin1(c.name), QStringLiteral("Name"), folder, c.data, 0, 0);
        // Added last as a control: the only note expected to keep its body.
        db.note(QStringLiteral("sound"), QStringLiteral("Sound"), folder,
                noteBody(QStringLiteral("Fine"), {}), 0, 0);
    }
    const auto result = NotesDatabase::read(path);
    ASSERT_TRUE(std::holds_alternative<QList<AppleNotesFolder>>(result))
        << std::get<QString>(result).toStdString();
    // value(0) yields an empty folder if none came back, so the size assertion fails instead of
    // the index crashing.
    const QList<AppleNote> notes = std::get<QList<AppleNotesFolder>>(result).value(0).notes;
    ASSERT_EQ(notes.size(), qsizetype(std::size(cases)) + 1);
    // Relies on the notes coming back in the order they were added; every note but the last must
    // have an empty body.
    for (qsizetype i = 0; i < notes.size() - 1; ++i)
        EXPECT_EQ(notes[i].body, QString()) << notes[i].id.toStdString();
    EXPECT_EQ(notes.last().body, QStringLiteral("<div>Fine</div>"));
}

TEST(ProtobufReader, damagedMessagesEndTheWalkAsFailed) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"varint cut short", QByteArray("\x08\x80", 2)},
        {"varint of eleven bytes", QByteArray("\x08") + QByteArray(10, '\xFF') + QByteArray("\x01")},
        {"length past the end", QByteArray("\x12\x05"
                                           "abc",
                                           5)},
        {"fixed32 cut short", QByteArray("\x0D\x01\x02", 3)},
        {"group", QByteArray("\x0B", 1)},
        {"field number zero", QByteArray("\x00\x01", 2)},
    };
    for (const auto& c : cases) {
        ProtobufReader reader(c.bytes);
        ProtobufReader::Field field;
        // Drains the reader until next returns false; failed() then tells damage apart from a
        // clean end.
        while (reader.next(field)) {
        }
        EXPECT_TRUE(reader.failed()) << c.name;
    }
    // Field 1 varint 300, field 2 "ab", then tag 0x1D, which is 3 << 3 | 5: field 3 as fixed32,
    // holding the little-endian value 1.
    const QByteArray sound =
        Proto().varint(1, 300).text(2, QStringLiteral("ab")).data() + QByteArray("\x1D\x01\x00\x00\x00", 5);
    ProtobufReader reader(sound);
    ProtobufReader::Field field;
    ASSERT_TRUE(reader.next(field));
    EXPECT_EQ(field.varint, 300u);
    ASSERT_TRUE(reader.next(field));
    EXPECT_EQ(field.bytes, QByteArrayView("ab"));
    ASSERT_TRUE(reader.next(field));
    EXPECT_EQ(field.number, 3u);
    EXPECT_EQ(field.varint, 1u);
    // A clean end: next returns false while failed() stays false.
    EXPECT_FALSE(reader.next(field));
    EXPECT_FALSE(reader.failed());
}
