#include "store/NotesEncoder.h"

#include "model/NoteJson.h"
#include "platform/FolderHandle.h"
#include "support/Fixture.h"

#include <QFile>
#include <QTemporaryDir>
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

const QString notesName = QStringLiteral("notes.json");

// A notes file in a folder of its own, written and read the way the store does it.
class NotesFolder {
public:
    NotesFolder()
        : m_folder(*FolderHandle::open(m_dir.path(), FolderHandle::Links::refuse)) {}

    // Puts `bytes` in place as if another program wrote them, and has the encoder start from them.
    QList<Note> load(NotesEncoder& encoder, const QByteArray& bytes) {
        EXPECT_FALSE(m_folder.write(notesName, FilePieces(bytes)));
        const FileRead file = m_folder.read(notesName);
        QList<JsonRange> ranges;
        auto notes = NoteJson::decodeNotes(file.bytes, &ranges);
        EXPECT_TRUE(notes.value) << notes.error.toStdString();
        encoder.start(*notes.value, ranges, *m_folder.openSame(notesName, file.identity));
        return *notes.value;
    }

    // Saves the notes and gives the file's bytes.
    QByteArray save(NotesEncoder& encoder, const QList<Note>& notes) {
        std::optional<FileSource> written;
        EXPECT_FALSE(m_folder.write(notesName, encoder.encode(notes), &written));
        if (written) encoder.written(std::move(*written));
        return bytes();
    }

    QByteArray bytes() const { return m_folder.read(notesName).bytes; }
    QString path() const { return m_dir.filePath(notesName); }
    const FolderHandle& folder() const { return m_folder; }

private:
    QTemporaryDir m_dir;
    FolderHandle m_folder;
};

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
        NotesFolder folder;
        NotesEncoder encoder;
        QList<Note> notes = library();
        EXPECT_EQ(folder.save(encoder, notes), NoteJson::encodeNotes(notes));
        for (const Change& change : c.changes) {
            change(notes);
            EXPECT_EQ(folder.save(encoder, notes), NoteJson::encodeNotes(notes));
        }
        // The same from a file that was read rather than written.
        NotesEncoder reader;
        notes = folder.load(reader, NoteJson::encodeNotes(library()));
        for (const Change& change : c.changes) {
            change(notes);
            EXPECT_EQ(folder.save(reader, notes), NoteJson::encodeNotes(notes));
        }
    }
}

// The cost of writing the file grows with its number of pieces: unchanged neighbours are one range
// of the earlier file, commas between them included.
TEST(NotesEncoder, unchangedNeighboursStayOnePiece) {
    NotesFolder folder;
    NotesEncoder encoder;
    QList<Note> notes = library();
    EXPECT_EQ(encoder.encode(notes).count(), 1); // nothing to copy from: all held
    folder.save(encoder, notes);
    EXPECT_EQ(encoder.encode(notes).count(), 3); // "[", every note, "]"
    notes[2].pinned = true;
    // "[", the two notes before with their comma, ",the edited one,", the two after, "]"
    EXPECT_EQ(encoder.encode(notes).count(), 5);
}

// A file written elsewhere keeps each unchanged note as it was written there (spacing, keys this
// version does not know), while a note whose JSON lacks something decoding made up is written
// whole, so that what it was given stays the same at the next start.
TEST(NotesEncoder, keepsForeignNotesAsWrittenUnlessDecodingMadeSomethingUp) {
    const QByteArray foreign = R"([ {"id":"4a7c0f52-4a8d-4a25-9ce8-1b2ea0b4d9b1","kind":"checklist","created":1,"updated":2,"future":[1, 2]} ,
  {"id":"5b8d1e63-5b9e-4b36-8df9-2c3fb1c5eac2","kind":"text","created":1,"updated":2,"blocks":[{"kind":"text"}]},
  {"id":"6c9e2f74-6caf-4c47-9e0a-3d40c2d6fbd3","kind":"board"},
  {"id":"7daf3085-7db0-4d58-af1b-4e51d3e70ce4","kind":"mindmap","created":3,"updated":4}])";
    NotesFolder folder;
    NotesEncoder encoder;
    QList<Note> notes = folder.load(encoder, foreign);
    ASSERT_EQ(notes.size(), 4);
    notes[3].pinned = true;
    const QByteArray saved = folder.save(encoder, notes);

    EXPECT_TRUE(saved.startsWith(R"([{"id":"4a7c0f52-4a8d-4a25-9ce8-1b2ea0b4d9b1","kind":"checklist","created":1,"updated":2,"future":[1, 2]})"))
        << saved.toStdString();
    // The block's made-up id and the made-up dates are in the file now, as they are in memory.
    EXPECT_EQ(*NoteJson::decodeNotes(saved).value, notes);
    EXPECT_TRUE(saved.contains(NoteJson::encodeNote(notes[1])));
    EXPECT_TRUE(saved.contains(NoteJson::encodeNote(notes[2])));
    EXPECT_TRUE(saved.endsWith(NoteJson::encodeNote(notes[3]) + ']'));
}

// Someone writing into the file copied from, rather than replacing it, makes its ranges meaningless:
// the next encoding takes nothing from it, and pieces made before the write refuse to be written.
TEST(NotesEncoder, neverCopiesFromAFileWrittenIntoSince) {
    for (const bool afterEncoding : {false, true}) {
        SCOPED_TRACE(afterEncoding ? "written into after encoding" : "written into before encoding");
        NotesFolder folder;
        NotesEncoder encoder;
        QList<Note> notes = library();
        const QByteArray first = folder.save(encoder, notes);
        notes[1].pinned = true;
        std::optional<FilePieces> early;
        if (afterEncoding) early = encoder.encode(notes);
        {
            QFile file(folder.path());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.write(QByteArray(first.size() + 1, ' '));
        }
        EXPECT_TRUE(encoder.sourceChanged());
        if (early) {
            EXPECT_TRUE(folder.folder().write(notesName, *early));
            EXPECT_EQ(folder.bytes(), QByteArray(first.size() + 1, ' ')); // left as it was
        }
        EXPECT_EQ(folder.save(encoder, notes), NoteJson::encodeNotes(notes));
        EXPECT_FALSE(encoder.sourceChanged());
    }
}

// Saved, the notes must be the file the model's fixture spells out, on the first save and on a
// save that copies every note.
TEST(NotesEncoder, savesTheNotesFixture) {
    const QString path = QStringLiteral(NIMBRAL_MODEL_FIXTURES "/notes.json");
    const auto notes = NoteJson::decodeNotes(test::Fixture::read(path));
    ASSERT_TRUE(notes.value) << notes.error.toStdString();
    NotesFolder folder;
    NotesEncoder encoder;
    test::Fixture::expectMatches(path, folder.save(encoder, *notes.value), ',');
    test::Fixture::expectMatches(path, folder.save(encoder, *notes.value), ',');
}
