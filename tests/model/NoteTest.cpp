/*
 * Checks the Note model as the rest of the program sees it. It covers the default title and
 * content of each kind, how a title is derived from the first text block and shown in the user's
 * language, and how plainText flattens each kind. It also covers how migrateTitleIntoBody puts a
 * stored title in front of the body once, how insertBlock keeps a text block after an inserted
 * block, and how Palette wraps indices. The two helpers reduce a note to a chosen first-block
 * preview or to a list of block kind names, so most assertions compare plain strings.
 */
#include "model/Note.h"

#include "model/NoteJson.h"
#include "model/Palette.h"
#include "support/StandInTranslator.h"
#include "text/RichTextEditor.h"

#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// Overwrites only the preview of the block the constructor already made, so this relies on a new
// text note starting with at least one block; derivedTitle, plainText and migrateTitleIntoBody all
// read that preview.
Note textNote(const QString& firstBlockPreview) {
    Note note(NoteKind::text);
    note.blocks.first().preview = firstBlockPreview;
    return note;
}

// Turns block kinds into their names in order, so a layout can be compared as a list such as
// {"text", "board", "text"}.
QStringList kinds(const Note& note) {
    QStringList names;
    for (const Block& block : note.blocks)
        names.append(QString::fromLatin1(kindName(block.kind)));
    return names;
}

} // namespace

// Every kind gets its own default title, a fresh note has equal created and updated times, and the
// grid starts shown.
TEST(Note, newNotesHaveTheirDefaultTitleAndContent) {
    const struct {
        NoteKind kind;
        const char* title;
    } cases[] = {{NoteKind::text, "New Note"},
                 {NoteKind::checklist, "Checklist"},
                 {NoteKind::board, "Board"},
                 {NoteKind::mindmap, "Mind Map"},
                 {NoteKind::drawing, "Sketch"}};
    for (const auto& c : cases) {
        const Note note(c.kind);
        EXPECT_EQ(note.title, QString::fromLatin1(c.title));
        EXPECT_EQ(note.created, note.updated);
        EXPECT_TRUE(note.showGrid);
    }
    // A new text note holds exactly one text block and already counts as migrated, unlike a note
    // built with the default constructor.
    EXPECT_EQ(kinds(Note(NoteKind::text)), QStringList{"text"});
    EXPECT_TRUE(Note(NoteKind::text).titleMigrated);
    EXPECT_EQ(Note(NoteKind::board).columns.size(), 3);
    EXPECT_EQ(Note(NoteKind::mindmap).nodes.first().text, QStringLiteral("Central Idea"));
    EXPECT_EQ(Block(BlockKind::board).height, 300);
    EXPECT_EQ(Block(BlockKind::mindmap).height, 340);
}

// Leading blank lines and surrounding spaces are skipped, and a whitespace-only preview falls back
// to "New Note". A line separator and "\r\n" both end a line. Ninety "e" plus combining-acute
// pairs are 180 UTF-16 units but 90 characters, so the cut keeps 80 pairs, which is 160 units.
TEST(Note, derivedTitleIsTheFirstNonEmptyLineTrimmed) {
    const QString hundred(100, u'x');
    const struct {
        QString preview;
        QString title;
    } cases[] = {
        {QStringLiteral("\n\n  Groceries  \nmilk"), QStringLiteral("Groceries")},
        {QStringLiteral("   \nmilk"), QStringLiteral("New Note")},
        {QStringLiteral("\u2028\tTrip\r\nday 1"), QStringLiteral("Trip")},
        {hundred, QString(80, u'x')},
        // 80 user-perceived characters, not 80 UTF-16 units.
        {QString(90, u'e').replace(u'e', QStringLiteral("e\u0301")),
         QString(80, u'e').replace(u'e', QStringLiteral("e\u0301"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textNote(c.preview).derivedTitle(), c.title) << c.preview.toStdString();

    // A note whose only block is a drawing has no text to read a title from, so the default title
    // comes back.
    Note noTextBlocks(NoteKind::text);
    noTextBlocks.blocks = {Block(BlockKind::drawing)};
    EXPECT_EQ(noTextBlocks.derivedTitle(), QStringLiteral("New Note"));
}

// Notes sync between computers set to different languages: a text note's default title is stored
// as it is everywhere and only shown translated, while the content of a new single-kind note is
// the user's to edit and made in the user's language.
TEST(Note, theDefaultTitleIsStoredUntranslatedAndShownInTheUsersLanguage) {
    // Holding the translator in an optional lets reset() take the German texts away partway
    // through. Each entry pairs a context and source text with the German text returned for it
    // while the object lives.
    std::optional<test::StandInTranslator> german(
        std::in_place, QList<test::StandInTranslator::Text>{
                           {"Note", "New Note", QStringLiteral("Neue Notiz")},
                           {"Note", "Checklist", QStringLiteral("Checkliste")},
                           {"Block", "Central Idea", QStringLiteral("Zentrale Idee")},
                           {"Block", "To Do", QStringLiteral("Zu erledigen")},
                       });
    Note empty(NoteKind::text);
    // The first line typed here is the same words as the default title, so later checks can tell a
    // default apart from typed text with equal content.
    Note typed = textNote(QStringLiteral("New Note\nmilk")); // the words typed as the first line
    typed.title = typed.derivedTitle();
    Note groceries = textNote(QStringLiteral("Groceries"));
    groceries.title = groceries.derivedTitle();
    const Note checklist(NoteKind::checklist);
    EXPECT_EQ(empty.title, QStringLiteral("New Note"));
    // The empty note stores "New Note" but shows "Neue Notiz", while the typed note shows its
    // words unchanged. So shownTitle decides by how the title came about, not only by the string.
    EXPECT_EQ(empty.shownTitle(), QStringLiteral("Neue Notiz"));
    EXPECT_EQ(typed.shownTitle(), QStringLiteral("New Note"));
    EXPECT_EQ(groceries.shownTitle(), QStringLiteral("Groceries"));
    // Checklist titles, the mind map's first node and the board's first column are made already
    // translated, since that content belongs to the user.
    EXPECT_EQ(checklist.title, QStringLiteral("Checkliste"));
    EXPECT_EQ(Note(NoteKind::mindmap).nodes.first().text, QStringLiteral("Zentrale Idee"));
    EXPECT_EQ(Note(NoteKind::board).columns.first().title, QStringLiteral("Zu erledigen"));

    // The encoded form must carry the untranslated default title and never its German text.
    const QByteArray stored = NoteJson::encodeNotes({empty, typed, checklist});
    EXPECT_TRUE(stored.contains("\"New Note\"")) << stored.constData();
    EXPECT_FALSE(stored.contains("Neue Notiz")) << stored.constData();
    german.reset(); // the same file read on a computer in the source language
    // Decoding without the German texts shows both "New Note" titles as stored, while the
    // checklist keeps the German title it was created with.
    const auto decoded = NoteJson::decodeNotes(stored);
    ASSERT_TRUE(decoded.value) << decoded.error.toStdString();
    ASSERT_EQ(decoded.value->size(), 3);
    EXPECT_EQ(decoded.value->at(0).shownTitle(), QStringLiteral("New Note"));
    EXPECT_EQ(decoded.value->at(1).shownTitle(), QStringLiteral("New Note"));
    EXPECT_EQ(decoded.value->at(2).shownTitle(), QStringLiteral("Checkliste"));
}

TEST(Note, plainTextByKind) {
    Note board(NoteKind::board);
    board.columns = {
        {QUuid::createUuid(),
         QStringLiteral("To Do"),
         {{QUuid::createUuid(), QStringLiteral("a"), 0}, {QUuid::createUuid(), QStringLiteral("b"), 1}}},
        {QUuid::createUuid(), QStringLiteral("Done"), {}}};
    // In a note, columns are separated by a blank line. Each column prints as "Title:" followed by
    // one bullet line per card.
    EXPECT_EQ(board.plainText(), QStringLiteral("To Do:\n\u2022 a\n\u2022 b\n\nDone:"));

    Block boardBlock(BlockKind::board);
    boardBlock.columns = board.columns;
    // A board block joins the same columns with a single newline, with no blank line between them.
    EXPECT_EQ(boardBlock.plainText(), QStringLiteral("To Do:\n\u2022 a\n\u2022 b\nDone:"));

    Note checklist(NoteKind::checklist);
    checklist.checklist = {{QUuid::createUuid(), QStringLiteral("milk"), true},
                           {QUuid::createUuid(), QStringLiteral("eggs"), false}};
    // A done item gets a check mark and an open item an empty box, in list order.
    EXPECT_EQ(checklist.plainText(), QStringLiteral("\u2713 milk\n\u2610 eggs"));

    Note drawing(NoteKind::drawing);
    EXPECT_EQ(drawing.plainText(), QStringLiteral("Empty drawing"));
    drawing.strokes = {Stroke{}, Stroke{}};
    // A drawing is described by its stroke count: none gives "Empty drawing", and two give
    // "Drawing with 2 strokes".
    EXPECT_EQ(drawing.plainText(), QStringLiteral("Drawing with 2 strokes"));

    Note document = textNote(QStringLiteral("Title"));
    document.blocks.append(Block(BlockKind::drawing));
    document.blocks.append(boardBlock);
    // The text and board blocks are joined by newlines, and the drawing block between them adds
    // nothing to the result.
    EXPECT_EQ(document.plainText(), QStringLiteral("Title\nTo Do:\n\u2022 a\n\u2022 b\nDone:"));

    // A default-constructed note has no blocks, so plainText returns the note-level preview.
    Note legacy;
    legacy.preview = QStringLiteral("old body");
    EXPECT_EQ(legacy.plainText(), QStringLiteral("old body"));
}

// The argument is a font size; the styled test below shows 21 becoming the size at the start of
// the body.
TEST(Note, migrateTitleIntoBodyMovesATypedTitleOnce) {
    Note trip = textNote(QStringLiteral("Packing list"));
    trip.title = QStringLiteral("Trip");
    trip.titleMigrated = false;
    // "Trip" becomes its own first line above the existing text, and titleMigrated is set.
    trip.migrateTitleIntoBody(17);
    EXPECT_TRUE(trip.titleMigrated);
    EXPECT_EQ(trip.blocks.first().preview, QStringLiteral("Trip\nPacking list"));
    const Note once = trip;
    // With titleMigrated already true, a second call leaves the note equal to the copy taken after
    // the first.
    trip.migrateTitleIntoBody(17);
    EXPECT_EQ(trip, once);

    // A note with no blocks gets one block built from its preview, and the default title "New
    // Note" is not put in front of it.
    Note legacy;
    legacy.id = QUuid::createUuid();
    legacy.title = QStringLiteral("New Note");
    legacy.preview = QStringLiteral("body");
    legacy.migrateTitleIntoBody(17);
    EXPECT_TRUE(legacy.titleMigrated);
    ASSERT_EQ(legacy.blocks.size(), 1);
    EXPECT_EQ(legacy.blocks.first().preview, QStringLiteral("body"));

    // The title and the first line match once both are trimmed, so no duplicate line is added, but
    // the flag is still set.
    Note sameFirstLine = textNote(QStringLiteral("  Trip\nmore"));
    sameFirstLine.title = QStringLiteral(" Trip ");
    sameFirstLine.titleMigrated = false;
    sameFirstLine.migrateTitleIntoBody(17);
    EXPECT_TRUE(sameFirstLine.titleMigrated);
    EXPECT_EQ(sameFirstLine.blocks.first().preview, QStringLiteral("  Trip\nmore"));

    // A checklist is left fully unchanged, including its false titleMigrated flag.
    Note checklist(NoteKind::checklist);
    checklist.titleMigrated = false;
    const Note untouched = checklist;
    checklist.migrateTitleIntoBody(17);
    EXPECT_EQ(checklist, untouched);
}

// insertBlock takes a kind, an optional id to insert after and an optional tail. The new block
// goes right after the anchor, and a text block is added after it unless text already follows.
TEST(Note, insertBlockAlwaysLeavesATextBlockAfterTheNewBlock) {
    Note note(NoteKind::text);
    const QUuid title = note.blocks.first().id;

    // Inserting after the title block gives title, board, then a new empty text block.
    note.insertBlock(BlockKind::board, title, std::nullopt);
    EXPECT_EQ(kinds(note), (QStringList{"text", "board", "text"}));

    // Text already follows: nothing more is added.
    note.insertBlock(BlockKind::checklist, note.blocks[1].id, std::nullopt);
    EXPECT_EQ(kinds(note), (QStringList{"text", "board", "checklist", "text"}));

    // A structured block follows: an empty text block goes between.
    note.insertBlock(BlockKind::drawing, title, std::nullopt);
    EXPECT_EQ(kinds(note), (QStringList{"text", "drawing", "text", "board", "checklist", "text"}));

    // An unknown block id inserts at the end; a tail becomes the following text block.
    note.insertBlock(BlockKind::mindmap, QUuid::createUuid(), StyledText(QStringLiteral("tail")));
    EXPECT_EQ(kinds(note).mid(6), (QStringList{"mindmap", "text"}));
    EXPECT_EQ(note.blocks.last().preview, QStringLiteral("tail"));

    // An empty tail counts as none.
    Note other(NoteKind::text);
    // With no anchor id the block goes to the end, and a text block still follows even when the
    // inserted block is itself text.
    other.insertBlock(BlockKind::text, std::nullopt, StyledText());
    EXPECT_EQ(kinds(other), (QStringList{"text", "text", "text"}));
}

TEST(Palette, anyIndexSelectsAnEntry) {
    // Indices outside the list, negative or past the end, still select an entry.
    EXPECT_EQ(Palette::entry(Palette::folders(), -3), Palette::folders()[3]);
    EXPECT_EQ(Palette::entry(Palette::folders(), 9), Palette::folders()[0]);
    // The smallest qint64 is -2^63, which is a multiple of 8, so it wraps to 0.
    EXPECT_EQ(Palette::wrappedIndex(std::numeric_limits<qint64>::min(), 8), 0);
    EXPECT_EQ(Palette::entry(Palette::mind(), 0).custom, (RGBA{0.38, 0.36, 0.92, 1}));
}

// The title goes in front of the stored styled body, which keeps its own attributes.
TEST(Note, migratedTitleKeepsTheStyledBody) {
    // The body is struck through throughout, so any unstruck character in the result must belong
    // to the added title line.
    Attributes struck = RichTextEditor::defaultAttributes();
    struck.strikethrough = 1;
    const StyledText body(QStringLiteral("Packing list"), struck);
    Note note(NoteKind::text);
    note.blocks.first().rtfd = RichTextEditor::data(body);
    note.blocks.first().preview = body.plainString();
    note.title = QStringLiteral("Trip");
    note.titleMigrated = false;

    // The title line gets the default attributes at size 21. "Trip\n" is 5 characters, so index 5
    // is the "P" of the body, which keeps its strikethrough.
    note.migrateTitleIntoBody(21);
    ASSERT_TRUE(note.titleMigrated);
    const Block& block = note.blocks.first();
    EXPECT_EQ(block.preview, QStringLiteral("Trip\nPacking list"));
    ASSERT_TRUE(block.rtfd);
    const std::optional<StyledText> loaded = RichTextEditor::load(*block.rtfd);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->plainString(), block.preview);
    EXPECT_FALSE(loaded->attributesAt(0).strikethrough.value_or(0));
    ASSERT_TRUE(loaded->attributesAt(0).font);
    EXPECT_EQ(loaded->attributesAt(0).font->size, 21);
    EXPECT_EQ(loaded->attributesAt(5).strikethrough.value_or(0), 1);

    // A tail becomes a text block whose stored form loads back to the same text.
    note.insertBlock(BlockKind::drawing, block.id, body);
    const std::optional<StyledText> tail = RichTextEditor::load(*note.blocks[2].rtfd);
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->plainString(), QStringLiteral("Packing list"));
    EXPECT_EQ(note.blocks[2].preview, QStringLiteral("Packing list"));
}
