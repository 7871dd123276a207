#include "store/NotesEncoder.h"

#include "model/NoteJson.h"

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
        {"everything deleted", {[](QList<Note>& n) { n.clear(); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Note> notes = library();
        NotesEncoder encoder;
        EXPECT_EQ(encoder.encode(notes).join(), NoteJson::encodeNotes(notes));
        for (const Change& change : c.changes) {
            change(notes);
            EXPECT_EQ(encoder.encode(notes).join(), NoteJson::encodeNotes(notes));
        }
    }
}
