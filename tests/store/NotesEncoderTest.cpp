#include "model/NoteJson.h"
#include "store/NotesEncoder.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace nimbral;

// The store writes the notes file in cached pieces; joined, they must be the file the model's
// fixture spells out, on the first save and on a save that reuses every cached piece.
TEST(NotesEncoder, piecesJoinToTheNotesFixture) {
    const QString path = QStringLiteral(NIMBRAL_MODEL_FIXTURES "/notes.json");
    const auto notes = NoteJson::decodeNotes(test::Fixture::read(path));
    ASSERT_TRUE(notes.value) << notes.error.toStdString();
    NotesEncoder encoder;
    test::Fixture::expectMatches(path, encoder.encode(*notes.value).join(), ',');
    test::Fixture::expectMatches(path, encoder.encode(*notes.value).join(), ',');
}
