/*
 * Tests DiskNotes, which splits the notes file's top-level JSON array into the text of each
 * element. Given the pieces of the last split, it marks which elements are byte for byte unchanged
 * at their position. The split cases check that it finds each object or refuses malformed input.
 * The decode tests check that DiskNotes, whatever it remembered, always agrees with NoteJson's
 * full decoder across a run of changing files, including failing the whole file for one bad note.
 */
#include "store/DiskNotes.h"

#include "model/NoteJson.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// `name` becomes the test name; `pieces` holds the expected text of each element in order, or
// nullopt when split must refuse.
struct SplitCase {
    const char* name;
    const char* json;
    std::optional<QStringList> pieces;
};

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, findsEachElementOrRefuses) {
    const SplitCase& c = GetParam();
    const auto pieces = DiskNotes::split(QByteArrayView(c.json));
    ASSERT_EQ(c.pieces.has_value(), pieces.has_value());
    // When both refused there is nothing more to compare.
    if (!pieces) return;
    QStringList texts;
    for (const DiskNotes::Piece& piece : *pieces)
        texts.append(QString::fromUtf8(piece.text));
    EXPECT_EQ(*c.pieces, texts);
}

// Whitespace around and between elements is skipped and never part of a piece. Brackets, braces
// and the escaped quote inside a string do not end an element, and "\\" is one backslash that
// leaves the following quote closing the string. Anything other than an array of objects joined by
// single commas, with nothing after it, is refused.
INSTANTIATE_TEST_SUITE_P(
    DiskNotes, Split,
    testing::Values(SplitCase{"empty", " [ ]\n", QStringList{}},
                    SplitCase{"spacedElements", "\t[ {\"a\":1} ,\r\n{\"b\":[2,{}]}]  ",
                              QStringList{"{\"a\":1}", "{\"b\":[2,{}]}"}},
                    SplitCase{"bracketsAndQuotesInStrings", R"([{"t":"}]\"{["},{"u":"\\"}])",
                              QStringList{R"({"t":"}]\"{["})", R"({"u":"\\"})"}},
                    SplitCase{"notAnArray", "{\"a\":1}", std::nullopt},
                    SplitCase{"elementNotAnObject", "[1]", std::nullopt},
                    SplitCase{"missingComma", "[{}{}]", std::nullopt},
                    SplitCase{"trailingComma", "[{},]", std::nullopt},
                    SplitCase{"unclosedString", R"([{"a":"x}])", std::nullopt},
                    SplitCase{"unclosedArray", "[{}", std::nullopt},
                    SplitCase{"textAfterTheArray", "[{}] x", std::nullopt}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(DiskNotesSplit, marksElementsWithTheTextTheyHadAtTheirPosition) {
    // The first split's piece texts become lastPieces. The second file adds spaces, changes b to
    // 22 and repeats a's element at the end.
    const QByteArrayView last("[{\"a\":1},{\"b\":2},{\"c\":3}]");
    const auto lastSplit = DiskNotes::split(last);
    ASSERT_TRUE(lastSplit);
    QList<QByteArrayView> lastPieces;
    for (const DiskNotes::Piece& piece : *lastSplit)
        lastPieces.append(piece.text);

    const auto pieces =
        DiskNotes::split(QByteArrayView("[ {\"a\":1}, {\"b\":22},{\"c\":3},{\"a\":1}]"), lastPieces);
    ASSERT_TRUE(pieces);
    QList<bool> same;
    QStringList texts;
    for (const DiskNotes::Piece& piece : *pieces) {
        same.append(piece.sameAsLast);
        texts.append(QString::fromUtf8(piece.text));
    }
    // Matching goes by position. Elements 0 and 2 equal the old texts at 0 and 2, element 1
    // changed to 22, and element 3 has no old piece, so it is false although its text equals
    // element 0.
    EXPECT_EQ((QList<bool>{true, false, true, false}), same);
    EXPECT_EQ((QStringList{"{\"a\":1}", "{\"b\":22}", "{\"c\":3}", "{\"a\":1}"}), texts);
    // The old text followed by more is not a match; then the element must still be well formed.
    EXPECT_FALSE(DiskNotes::split(QByteArrayView("[{\"a\":1}}]"), lastPieces));
}

// Reserves AtomicFile::readPadding spare bytes past the JSON without adding them to its size, so
// every buffer fed to the decoders here carries that spare capacity.
QByteArray padded(const QByteArray& json) {
    QByteArray bytes;
    bytes.reserve(json.size() + AtomicFile::readPadding);
    bytes.append(json);
    return bytes;
}

// Five text notes whose previews hold quotes, braces and backslashes that the encoding must
// escape, and whose RTFD is 100 to 104 copies of 'a' to 'e', plus one board note.
QList<Note> someNotes() {
    QList<Note> notes;
    for (int i = 0; i < 5; ++i) {
        Note note(NoteKind::text);
        note.blocks.first().preview = QStringLiteral("line \"%1\" with {brackets} and \\ slashes").arg(i);
        note.blocks.first().rtfd = QByteArray(100 + i, char('a' + i));
        notes.append(note);
    }
    notes.append(Note(NoteKind::board));
    return notes;
}

// Every file of a sequence decodes exactly as the full decoder decodes it, whatever was remembered.
TEST(DiskNotesDecode, agreesWithTheFullDecoderAcrossChangingFiles) {
    QList<Note> notes = someNotes();
    // The files in order: the originals; two fields changed; the list reversed with one note
    // removed; one note twice with odd spacing; a kind given as a number; the reversed list again;
    // and an empty array.
    QList<QByteArray> files{NoteJson::encodeNotes(notes)};
    notes[1].title = QStringLiteral("changed");
    notes[3].pinned = true;
    files.append(NoteJson::encodeNotes(notes));
    std::reverse(notes.begin(), notes.end());
    notes.removeAt(2);
    files.append(NoteJson::encodeNotes(notes));
    files.append(" [ " + NoteJson::encodeNote(notes[0]) + " ,\n " + NoteJson::encodeNote(notes[0]) + " ] ");
    // Turning the kind string into a number changes every text note's bytes. The two decoders need
    // only agree on whether that succeeds.
    files.append(NoteJson::encodeNotes(notes).replace("\"kind\":\"text\"", "\"kind\":7"));
    files.append(NoteJson::encodeNotes(notes));
    files.append("[]");

    // One DiskNotes serves all files, so each decode runs with what the previous file left
    // remembered.
    DiskNotes diskNotes;
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.left(80).toStdString());
        const auto expected = NoteJson::decodeNotes(padded(file));
        const auto actual = diskNotes.decode(padded(file));
        // Only success or failure must match; the error texts are not compared.
        EXPECT_EQ(expected.value.has_value(), actual.value.has_value());
        if (expected.value && actual.value) {
            EXPECT_EQ(*expected.value, *actual.value);
        }
    }
}

TEST(DiskNotesDecode, aDamagedNoteFailsTheWholeFileLikeTheFullDecoder) {
    const QList<Note> notes = someNotes();
    DiskNotes diskNotes;
    // The first decode lets DiskNotes remember the intact file, so the damaged one differs from it
    // in one element only.
    ASSERT_TRUE(diskNotes.decode(padded(NoteJson::encodeNotes(notes))).value);
    QByteArray damaged = NoteJson::encodeNotes(notes);
    // Swaps the third note's exact encoding for an object whose id cannot parse, keeping the array
    // well formed.
    damaged.replace(NoteJson::encodeNote(notes[2]), "{\"id\":\"not an id\"}");
    const auto decoded = diskNotes.decode(padded(damaged));
    EXPECT_FALSE(decoded.value);
    EXPECT_FALSE(decoded.error.isEmpty());
}

} // namespace
