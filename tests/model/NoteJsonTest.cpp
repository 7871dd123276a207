/*
 * Tests NoteJson beyond the fixtures: exact round trips of every field, the compact output form,
 * defaults for absent fields, and one bad value failing the whole file. It also covers non-finite
 * numbers, long files decoded in ranges, stored bytes read from any spelling of their text, and
 * fields in any order with repeated keys. Each decode returns a result whose value is empty on
 * failure and whose error string then explains why, and the tests check both.
 */
#include "model/NoteJson.h"

#include "base/JsonWriter.h"
#include "base/SystemLog.h"

#include <gtest/gtest.h>
#include <limits>

using namespace nimbral;

namespace {

// A failed decode is recorded as a test failure, and a default Note comes back so the caller can
// keep going.
Note decodeOne(const char* json) {
    const auto decoded = NoteJson::decodeNotes(QByteArray(json));
    EXPECT_TRUE(decoded.value) << decoded.error.toStdString();
    return decoded.value && !decoded.value->isEmpty() ? decoded.value->first() : Note();
}

// The values are chosen to expose rounding and escaping: a nine-decimal date, 0.1 + 0.2, a title
// with quotes, a slash and a character outside the basic plane, and arbitrary stored bytes.
Note fullNote() {
    Note note(NoteKind::text);
    note.title = QStringLiteral("R\u00e9sum\u00e9 \"quoted\" / slashed \U0001F600");
    note.created = 786000000.123456789;
    note.updated = 0.1 + 0.2;
    note.pinned = true;
    note.folderID = QUuid::createUuid();
    note.sourceID = QStringLiteral("x-coredata://note/p12");
    note.rtfd = QByteArray("\x00\x01\xfe\xff?>>>\x7f?", 10);
    note.preview = QStringLiteral("line\nnext\ttab \\ back \x01");
    note.blocks.append(Block(BlockKind::board));
    note.blocks.append(Block(BlockKind::mindmap));
    // The parent is the first node of the mindmap block, so Block(BlockKind::mindmap) must start
    // with at least one node.
    note.blocks.last().nodes.append({QUuid::createUuid(), QStringLiteral("child"), -12.5, 1e-300,
                                     note.blocks.last().nodes.first().id, -7});
    Block drawing(BlockKind::drawing);
    // Points include 1e10 and -0.0, and the colour components are not exact in binary.
    drawing.strokes = {{QUuid::createUuid(), {{1.5, 2.25}, {1e10, -0.0}}, {0.1, 0.2, 0.3, 0.4}, 3, true}};
    drawing.showGrid = false;
    drawing.height = 123.456;
    note.blocks.append(drawing);
    Block checklist(BlockKind::checklist);
    checklist.checklist = {{QUuid::createUuid(), QStringLiteral("milk"), true}};
    checklist.hideCompleted = true;
    note.blocks.append(checklist);
    return note;
}

} // namespace

// Default notes of other kinds and folders with and without a parent must also compare equal after
// a round trip.
TEST(NoteJson, everyFieldRoundTripsExactly) {
    const QList<Note> notes = {fullNote(), Note(NoteKind::board), Note(NoteKind::drawing)};
    const auto decoded = NoteJson::decodeNotes(NoteJson::encodeNotes(notes));
    ASSERT_TRUE(decoded.value) << decoded.error.toStdString();
    EXPECT_EQ(*decoded.value, notes);

    const QList<Folder> folders = {
        {QUuid::createUuid(), QStringLiteral("Work"), std::nullopt, -3, true},
        {QUuid::createUuid(), QStringLiteral("Sub"), QUuid::createUuid(), 4, false}};
    const auto decodedFolders = NoteJson::decodeFolders(NoteJson::encodeFolders(folders));
    ASSERT_TRUE(decodedFolders.value);
    EXPECT_EQ(*decodedFolders.value, folders);
}

TEST(NoteJson, writesTheCompactFormWithEscapedSlashesAndNoAbsentOptionals) {
    Note note(NoteKind::checklist);
    note.preview = QStringLiteral("a/b");
    const QByteArray json = NoteJson::encodeNote(note);
    EXPECT_TRUE(json.contains("\"preview\":\"a\\/b\""));
    // Absent optionals are left out entirely rather than written as null.
    EXPECT_FALSE(json.contains("folderID"));
    EXPECT_FALSE(json.contains("sourceID"));
    EXPECT_FALSE(json.contains("\"rtfd\""));
    EXPECT_FALSE(json.contains('\n'));
    EXPECT_FALSE(json.contains(": "));
    // Identifiers are written in upper case.
    EXPECT_TRUE(json.contains(note.id.toString(QUuid::WithoutBraces).toUpper().toLatin1()));
}

// A lowercase id still reads, missing dates both become the decode time, and showGrid defaults to
// true.
TEST(NoteJson, minimalObjectsDecodeToTheirDefaults) {
    const Note note = decodeOne(R"([{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","kind":"text"}])");
    EXPECT_EQ(note.id, QUuid(QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}")));
    EXPECT_EQ(note.title, QString());
    EXPECT_TRUE(note.blocks.isEmpty());
    EXPECT_TRUE(note.showGrid);
    EXPECT_FALSE(note.titleMigrated);
    EXPECT_EQ(note.created, note.updated);
    EXPECT_NEAR(note.created, Dates::now(), 5);

    // The unknown key with nested content is skipped, an empty block object becomes a text block
    // of height 320 with a fresh id, and \/ reads as /.
    const Note withBlock = decodeOne(
        R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"board","unknown":{"a":[1]},"blocks":[{}],"preview":"x\/y"}])");
    ASSERT_EQ(withBlock.blocks.size(), 1);
    EXPECT_EQ(withBlock.blocks.first().kind, BlockKind::text);
    EXPECT_EQ(withBlock.blocks.first().height, 320);
    EXPECT_FALSE(withBlock.blocks.first().id.isNull());
    EXPECT_EQ(withBlock.preview, QStringLiteral("x/y"));
}

// Each case breaks one thing in an otherwise valid file; the decoder must fail outright with an
// error rather than skip the bad note.
TEST(NoteJson, oneBadValueFailsTheWholeFile) {
    const char* good = R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"text"})";
    const struct {
        const char* name;
        QByteArray json;
    } cases[] = {
        {"not JSON", "hello"},
        {"truncated", QByteArray("[") + good + ",{\"id\":\"0F8F"},
        {"not an array", good},
        {"no id", R"([{"kind":"text"}])"},
        {"no kind", R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E"}])"},
        {"unknown kind", R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"video"}])"},
        {"wrong type", R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"text","pinned":"yes"}])"},
        {"malformed UUID", R"([{"id":"{0F8FAD5B-D9CB-469F-A165-70867728950E}","kind":"text"}])"},
        {"malformed date",
         R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"text","created":"today"}])"},
        {"malformed Base64", R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"text","rtfd":"abc"}])"},
        {"bad nested record",
         R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"checklist","checklist":[{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","text":"a"}]}])"},
        {"broken unknown value",
         R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"text","unknown":{"a":[1,tru]}}])"},
        {"broken repeated key",
         R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"text","title":"a","title":nul}])"},
        {"fractional integer",
         R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"board","columns":[{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","title":"t","cards":[{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","text":"c","colorIndex":1.5}]}]}])"},
    };
    for (const auto& c : cases) {
        // The unbroken note decodes on its own, so each failure comes from the case's change.
        QByteArray json = QByteArray("[") + good + "]";
        EXPECT_TRUE(NoteJson::decodeNotes(json).value) << c.name;
        const auto decoded = NoteJson::decodeNotes(c.json);
        EXPECT_FALSE(decoded.value) << c.name;
        EXPECT_FALSE(decoded.error.isEmpty()) << c.name;
    }

    // A folder with only id, name and colorIndex also fails, so its other written field is
    // required.
    EXPECT_FALSE(NoteJson::decodeFolders(
                     R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"a","colorIndex":0}])")
                     .value);
}

TEST(NoteJson, nonFiniteNumbersAreWrittenAsZeroWithOneLogLine) {
    // Clears the writer's once-only log state, which an earlier write in the same process could
    // already have used up.
    JsonWriter::resetNonFiniteLog();
    QStringList lines;
    SystemLog::setHandler([&](const QString& line) { lines.append(line); });
    Note note(NoteKind::drawing);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Six non-finite values across two notes must still give one log line.
    note.strokes = {{QUuid::createUuid(), {{nan, inf}}, {0, 0, 0, 1}, -inf, false}};
    const auto decoded = NoteJson::decodeNotes(NoteJson::encodeNotes({note, note}));
    // Removes the capturing handler before any ASSERT can return, which would leave it referring
    // to the local list.
    SystemLog::setHandler({});
    ASSERT_TRUE(decoded.value) << decoded.error.toStdString();
    EXPECT_EQ(decoded.value->first().strokes.first().points.first(), (Point{0, 0}));
    EXPECT_EQ(decoded.value->first().strokes.first().width, 0);
    EXPECT_EQ(lines.size(), 1);
}

// A long file is decoded in several ranges at once: the notes must come back in file order, and the
// error must be the first bad note's even when later ranges fail too.
TEST(NoteJson, longFilesKeepTheirOrderAndReportTheFirstBadNote) {
    // Every third note is a checklist, so the long file mixes kinds.
    constexpr int count = 5000;
    QList<Note> notes;
    for (int i = 0; i < count; ++i) {
        Note note(i % 3 == 0 ? NoteKind::checklist : NoteKind::text);
        note.title = QString::number(i);
        notes.append(note);
    }
    const QByteArray good = NoteJson::encodeNotes(notes);
    const auto decoded = NoteJson::decodeNotes(good);
    ASSERT_TRUE(decoded.value) << decoded.error.toStdString();
    EXPECT_EQ(*decoded.value, notes);

    const struct {
        const char* name;
        QList<int> bad;
        int reported;
    } cases[] = {
        {"first note", {0}, 0},
        {"last note", {count - 1}, count - 1},
        {"middle and end", {count / 2 + 7, count - 2}, count / 2 + 7},
        {"start and end", {3, count - 1}, 3},
    };
    for (const auto& c : cases) {
        QList<Note> spoilt = notes;
        for (int index : c.bad)
            spoilt[index].title = QStringLiteral("spoilt");
        // The title is the only string written as "spoilt", so it can be swapped for a number.
        QByteArray json = NoteJson::encodeNotes(spoilt);
        json.replace("\"spoilt\"", "17");
        const auto failed = NoteJson::decodeNotes(json);
        EXPECT_FALSE(failed.value) << c.name;
        // The error names the zero-based index of the note and the field; with several bad notes
        // it must name the lowest index.
        EXPECT_EQ(failed.error, QStringLiteral("note %1: \"title\": not a string").arg(c.reported)) << c.name;
    }
}

// Stored bytes are read from the file's text without general unescaping when only "/" is escaped;
// every other spelling of the same characters must still decode, and nothing else may pass.
TEST(NoteJson, storedBytesDecodeFromEverySpellingOfTheirText) {
    const struct {
        const char* name;
        const char* rtfd; // the JSON text after "rtfd":
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"escaped slash", R"("+\/8=")", QByteArray("\xfb\xff")},
        {"plain slash", R"("+/8=")", QByteArray("\xfb\xff")},
        {"unicode escape", R"("+\u002f8=")", QByteArray("\xfb\xff")},
        {"blanks around", " \"+\\/8=\" \n", QByteArray("\xfb\xff")},
        {"empty", R"("")", QByteArray()},
        {"escaped slash last", R"("AAA\/")", QByteArray::fromBase64("AAA/")},
        {"other escape", R"("+\n8=")", std::nullopt},
        {"escaped backslash", R"("+\\8=")", std::nullopt},
        {"not a string", "12", std::nullopt},
    };
    for (const auto& c : cases) {
        const QByteArray json =
            QByteArray(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"text","rtfd":)") + c.rtfd +
            "}]";
        const auto decoded = NoteJson::decodeNotes(json);
        if (!c.bytes) {
            EXPECT_FALSE(decoded.value) << c.name;
            continue;
        }
        ASSERT_TRUE(decoded.value) << c.name << ": " << decoded.error.toStdString();
        EXPECT_EQ(decoded.value->first().rtfd, *c.bytes) << c.name;
    }
}

// Fields are taken in the order the file has them: any order reads the same, a repeated key keeps
// its first value, and what the decoder does not know is passed over whatever it holds.
TEST(NoteJson, fieldsReadInAnyOrderAndTheFirstOfARepeatedKeyCounts) {
    // The skipped x value holds a brace inside a string, so skipping must track strings, not just
    // count brackets; kind and id may come after other fields.
    const Note note = decodeOne(
        R"([{"pinned":true,"x":{"y":[1,{"z":"}"}]},"title":"first","kind":"checklist","title":"second",)"
        R"("checklist":[{"done":true,"text":"a","id":"0F8FAD5B-D9CB-469F-A165-70867728950E"}],)"
        R"("id":"0F8FAD5B-D9CB-469F-A165-70867728950E"}])");
    EXPECT_EQ(note.kind, NoteKind::checklist);
    EXPECT_EQ(note.title, QStringLiteral("first"));
    EXPECT_TRUE(note.pinned);
    ASSERT_EQ(note.checklist.size(), 1);
    EXPECT_TRUE(note.checklist.first().done);
    EXPECT_EQ(note.checklist.first().text, QStringLiteral("a"));
}

// Faults outside the notes' own fields: the whole file fails, and a bad item is reported by its place.
TEST(NoteJson, faultsAroundTheNotesFailTheFileWithTheFirstBadPlace) {
    const QByteArray good = R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"text"})";
    // Whitespace after the array is accepted.
    EXPECT_TRUE(NoteJson::decodeNotes("[" + good + "] \n ").value);
    // An empty errorStart accepts any non-empty error; where given, it names the item's zero-based
    // place in the array.
    const struct {
        const char* name;
        QByteArray json;
        QString errorStart;
    } cases[] = {
        {"something after the array", "[" + good + "]]", QString()},
        {"a second document", "[" + good + "] [" + good + "]", QString()},
        {"a number among the notes", "[" + good + ",5," + good + "]",
         QStringLiteral("note 1: \"note\": not an object")},
        {"a broken literal", "[" + good + "," + good.chopped(1) + ",\"pinned\":tru}]",
         QStringLiteral("note 1: \"pinned\": ")},
        {"a note cut short", "[" + good + "," + good.chopped(1), QString()},
    };
    for (const auto& c : cases) {
        const auto decoded = NoteJson::decodeNotes(c.json);
        EXPECT_FALSE(decoded.value) << c.name;
        EXPECT_FALSE(decoded.error.isEmpty()) << c.name;
        EXPECT_TRUE(decoded.error.startsWith(c.errorStart)) << c.name << ": " << decoded.error.toStdString();
    }
}
