#include "store/NotesEncoder.h"

#include "model/NoteJson.h"
#include "support/Fixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

using Change = std::function<void(QList<Note>&)>;

QList<Note> library() {
    QList<Note> notes;
    for (NoteKind kind :
         {NoteKind::text, NoteKind::checklist, NoteKind::board, NoteKind::mindmap, NoteKind::text})
        notes.append(Note(kind));
    notes[0].blocks.first().preview = QStringLiteral("first / text");
    notes[0].blocks.first().rtfd = QByteArray("\x00\xff styled", 9);
    return notes;
}

void setText(Note& note, const QString& text) {
    note.blocks.first().preview = text;
}

QByteArray joined(const QList<QByteArrayView>& pieces) {
    QByteArray file;
    for (QByteArrayView piece : pieces)
        file.append(piece);
    return file;
}

struct Case {
    const char* name;
    QList<Change> changes; // applied one after another, the file checked after each
};

} // namespace

// Whatever happened to the list between two saves, the pieces make exactly the file a full
// encoding of the list makes.
TEST(NotesEncoder, piecesAlwaysMatchAFullEncoding) {
    const QList<Case> cases = {
        {"unchanged", {[](QList<Note>&) {}}},
        {"one note edited, then edited back",
         {[](QList<Note>& n) { setText(n[0], QStringLiteral("edited")); },
          [](QList<Note>& n) { setText(n[0], QStringLiteral("first / text")); }}},
        {"a field outside the blocks changes", {[](QList<Note>& n) { n[2].pinned = true; }}},
        {"notes deleted, added and reordered",
         {[](QList<Note>& n) { n.removeAt(1); }, [](QList<Note>& n) { n.append(Note(NoteKind::drawing)); },
          [](QList<Note>& n) { std::reverse(n.begin(), n.end()); }}},
        {"a deleted note comes back changed under its old id",
         {[](QList<Note>& n) { n.removeAt(0); },
          [](QList<Note>& n) {
              Note back = library().first();
              back.id = n.last().id;
              n.append(back);
          }}},
        {"two notes share an id and each keeps its own content",
         {[](QList<Note>& n) {
              Note twin = n[0];
              setText(twin, QStringLiteral("twin"));
              n.append(twin);
          },
          [](QList<Note>& n) { setText(n[0], QStringLiteral("first edited")); },
          [](QList<Note>& n) { n.removeFirst(); }}},
        {"every note edited again and again, so the kept JSON is laid out anew",
         {[](QList<Note>& n) { n[1].title = QStringLiteral("a"); },
          [](QList<Note>& n) { n[2].title = QStringLiteral("b"); },
          [](QList<Note>& n) { n[3].title = QStringLiteral("c"); },
          [](QList<Note>& n) { n[1].title = QStringLiteral("d"); }, [](QList<Note>& n) { n.move(0, 4); },
          [](QList<Note>& n) { n[4].title = QStringLiteral("e"); }}},
        {"notes too big to share one buffer",
         {[](QList<Note>& n) {
              for (Note& note : n)
                  note.blocks.append(Block(BlockKind::text));
              for (int i : {0, 1, 3})
                  n[i].blocks.last().rtfd = QByteArray(700'000, char(i));
          },
          [](QList<Note>& n) { n[1].title = QStringLiteral("between two big ones"); },
          [](QList<Note>& n) { n.move(4, 0); }, [](QList<Note>& n) { n.removeAt(2); }}},
        {"everything deleted", {[](QList<Note>& n) { n.clear(); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Note> notes = library();
        NotesEncoder encoder;
        EXPECT_EQ(joined(encoder.encode(notes)), NoteJson::encodeNotes(notes));
        for (const Change& change : c.changes) {
            change(notes);
            EXPECT_EQ(joined(encoder.encode(notes)), NoteJson::encodeNotes(notes));
        }
    }
}

// The cost of writing the file grows with its number of pieces: notes that were encoded together
// and are still neighbours stay one piece.
TEST(NotesEncoder, unchangedNeighboursStayOnePiece) {
    QList<Note> notes = library();
    NotesEncoder encoder;
    EXPECT_EQ(encoder.encode(notes).size(), 3); // "[", every note, "]"
    notes[2].pinned = true;
    // "[", the two notes before, ",", the edited one, ",", the two after, "]"
    EXPECT_EQ(encoder.encode(notes).size(), 7);
}

// Joined, the pieces must be the file the model's fixture spells out, on the first save and on a
// save that reuses every cached piece.
TEST(NotesEncoder, piecesJoinToTheNotesFixture) {
    const QString path = QStringLiteral(NIMBRAL_MODEL_FIXTURES "/notes.json");
    const auto notes = NoteJson::decodeNotes(test::Fixture::read(path));
    ASSERT_TRUE(notes.value) << notes.error.toStdString();
    NotesEncoder encoder;
    test::Fixture::expectMatches(path, joined(encoder.encode(*notes.value)), ',');
    test::Fixture::expectMatches(path, joined(encoder.encode(*notes.value)), ',');
}
