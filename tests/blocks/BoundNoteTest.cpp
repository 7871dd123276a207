/*
 * Checks that BoundNote::edit calls the writer only when the edited note differs from the one the
 * reader returned.
 */
#include "blocks/BoundNote.h"

#include <gtest/gtest.h>

namespace nimbral {
namespace {

TEST(BoundNote, writesOnlyAChangedNote) {
    Note stored(NoteKind::checklist);
    int writes = 0;
    const BoundNote bound{[&] { return stored; },
                          [&](const Note& note) {
                              stored = note;
                              ++writes;
                          }};

    // Assigning a field to itself leaves the note equal, so nothing is written.
    bound.edit([](Note& note) { note.hideCompleted = note.hideCompleted; });
    EXPECT_EQ(writes, 0);

    bound.edit([](Note& note) { note.hideCompleted = !note.hideCompleted; });
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(stored.hideCompleted);
}

} // namespace
} // namespace nimbral
