// The data files against fixtures written by hand in the exact form the files take: every record,
// every field, optional keys present and absent. Reading must give the values spelt out below;
// writing those values must give the fixture's bytes.
#include "model/NoteJson.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// Fixture paths are built under the directory named by the NIMBRAL_MODEL_FIXTURES macro.
QString fixture(const char* name) {
    return QStringLiteral(NIMBRAL_MODEL_FIXTURES "/") + QLatin1String(name);
}

// A fixed prefix plus twelve given hex digits, so each record in the fixtures has a short,
// readable tail.
QUuid id(const char* last12) {
    return QUuid(QStringLiteral("ABCDEF01-2345-4789-ABCD-") + QLatin1String(last12));
}

// Sets only the fields every block has; the caller fills in the fields for the block's kind.
Block block(const char* blockId, BlockKind kind, double height) {
    Block b;
    b.id = id(blockId);
    b.kind = kind;
    b.height = height;
    return b;
}

Note note(const char* noteId, NoteKind kind, const char* title, Date created, Date updated) {
    Note n;
    n.id = id(noteId);
    n.kind = kind;
    n.title = QString::fromUtf8(title);
    n.created = created;
    n.updated = updated;
    return n;
}

// Builds exactly what the notes fixture holds, in the fixture's order, so both reading and writing
// can be compared against it.
QList<Note> expectedNotes() {
    // This note sets every optional note field and holds one block of each kind; its title mixes a
    // quote, a slash and non-ASCII text.
    Note full =
        note("EF0000000001", NoteKind::text, "Trip / \"plan\" caf\u00e9", 757382400.123456, 757468800.5);
    full.pinned = true;
    full.folderID = id("EF000000F002");
    full.titleMigrated = true;
    full.sourceID = QStringLiteral("x-coredata://ICNote/p42");
    Block text = block("EF000000B001", BlockKind::text, 320);
    text.rtfd = QByteArray("\xfb\xff\xbf"
                           "a",
                           4);
    // A quote, backslash, tab, newline and control character mean the fixture must spell each
    // escape exactly as the writer does.
    text.preview = QStringLiteral("Trip / \"plan\" caf\u00e9\nline\ttab \\ \x01");
    Block checklist = block("EF000000B002", BlockKind::checklist, 320);
    checklist.checklist = {{id("EF000000C001"), QStringLiteral("milk"), true},
                           {id("EF000000C002"), QStringLiteral("eggs"), false}};
    checklist.hideCompleted = true;
    Block board = block("EF000000B003", BlockKind::board, 300);
    board.columns = {
        {id("EF000000D001"),
         QStringLiteral("To Do"),
         {{id("EF000000E001"), QStringLiteral("call"), -3}, {id("EF000000E002"), QStringLiteral("pay"), 12}}},
        {id("EF000000D002"), QStringLiteral("Done"), {}}};
    Block mind = block("EF000000B004", BlockKind::mindmap, 340);
    mind.nodes = {{id("EF000000A001"), QStringLiteral("Central Idea"), 0, 0, std::nullopt, 0},
                  {id("EF000000A002"), QStringLiteral("child"), -12.5, 40.75, id("EF000000A001"), 5}};
    Block drawing = block("EF000000B005", BlockKind::drawing, 123.456);
    // 1e21 and 1e-7 test that very large and very small numbers keep their exact text form in both
    // directions.
    drawing.strokes = {{id("EF0000005001"), {{1.5, 2.25}, {-3, 1e21}}, {0.1, 0.2, 0.3, 0.4}, 1e-7, true}};
    drawing.showGrid = false;
    full.blocks = {text, checklist, board, mind, drawing};
    // The explicit length keeps the trailing zero byte in the stored data.
    full.rtfd = QByteArray("rtfd\0", 5);
    full.preview = QStringLiteral("old body");

    // The bare note leaves every optional field unset and holds only one default text block.
    Note bare = note("EF0000000002", NoteKind::text, "", 0, 1);
    bare.blocks = {block("EF000000B006", BlockKind::text, 320)};

    // The remaining notes keep their content on the note itself rather than in blocks, one note
    // per kind.
    Note checklistNote = note("EF0000000003", NoteKind::checklist, "Checklist", 7e8, 700000000.25);
    checklistNote.folderID = id("EF000000F001");
    checklistNote.checklist = {{id("EF000000C003"), QStringLiteral("a/b"), false}};
    checklistNote.hideCompleted = true;

    Note boardNote = note("EF0000000004", NoteKind::board, "Board", 700000001, 700000002);
    boardNote.pinned = true;
    boardNote.columns = {{id("EF000000D003"),
                          QStringLiteral("In Progress"),
                          {{id("EF000000E003"), QStringLiteral("card"), 7}}}};

    Note mindNote = note("EF0000000005", NoteKind::mindmap, "Mind Map", 700000003, 700000004);
    mindNote.nodes = {{id("EF000000A003"), QStringLiteral("Root"), 100.5, -20, std::nullopt, -1}};

    Note drawingNote = note("EF0000000006", NoteKind::drawing, "Sketch", 700000005, 700000006);
    drawingNote.strokes = {{id("EF0000005002"), {}, {0, 0, 0, 1}, 2.5, false}};
    drawingNote.showGrid = false;

    return {full, bare, checklistNote, boardNote, mindNote, drawingNote};
}

// A top-level folder with a negative colour index, and one nested under it by parent id.
QList<Folder> expectedFolders() {
    return {{id("EF000000F001"), QStringLiteral("Work / Home"), std::nullopt, -3, true},
            {id("EF000000F002"), QStringLiteral("Trips"), id("EF000000F001"), 9, false}};
}

} // namespace

// Blocks are compared one by one before whole notes, so a failure names the block; a note mismatch
// prints the decoded note re-encoded.
TEST(NoteJsonFixture, notesFileReadsToEveryFieldAsWritten) {
    const auto decoded = NoteJson::decodeNotes(test::Fixture::read(fixture("notes.json")));
    ASSERT_TRUE(decoded.value) << decoded.error.toStdString();
    const QList<Note> expected = expectedNotes();
    ASSERT_EQ(decoded.value->size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Note& actual = (*decoded.value)[i];
        ASSERT_EQ(actual.blocks.size(), expected[i].blocks.size()) << "note " << i;
        for (qsizetype b = 0; b < expected[i].blocks.size(); ++b)
            EXPECT_TRUE(actual.blocks[b] == expected[i].blocks[b]) << "note " << i << " block " << b;
        EXPECT_TRUE(actual == expected[i])
            << "note " << i << " reads as " << NoteJson::encodeNote(actual).toStdString();
    }
}

TEST(NoteJsonFixture, notesWriteToTheFixtureBytes) {
    // Encoding the expected values must reproduce the fixture byte for byte, so the fixture fixes
    // the key order, number format and escaping.
    test::Fixture::expectMatches(fixture("notes.json"), NoteJson::encodeNotes(expectedNotes()), ',');
}

// Folders are checked both ways against the one fixture.
TEST(NoteJsonFixture, foldersFileReadsAndWritesEveryField) {
    const QByteArray bytes = test::Fixture::read(fixture("folders.json"));
    const auto decoded = NoteJson::decodeFolders(bytes);
    ASSERT_TRUE(decoded.value) << decoded.error.toStdString();
    EXPECT_TRUE(*decoded.value == expectedFolders());
    test::Fixture::expectMatches(fixture("folders.json"), NoteJson::encodeFolders(expectedFolders()), ',');
}
