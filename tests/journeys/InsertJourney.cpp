// A person's first minutes: a new note, and every kind of block inserted from the toolbar's insert
// menu, its buttons, the menu bar and its keys, each going into the note after the text being typed.
#include "journeys/RunningNimbral.h"

#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// The kinds of the note's blocks other than text, in order.
QList<BlockKind> structuredKinds(const QList<Note>& notes) {
    QList<BlockKind> kinds;
    if (notes.size() != 1) return kinds;
    for (const Block& block : notes.front().blocks)
        if (block.kind != BlockKind::text) kinds.append(block.kind);
    return kinds;
}

} // namespace

TEST(InsertJourney, everyInsertPutsItsBlockIntoTheNoteAfterTheText) {
    RunningNimbral nimbral;
    nimbral.startWriting();
    Person& person = nimbral.person();
    person.type(QStringLiteral("Weekend plans"));
    person.press(QStringLiteral("Return"));

    QList<BlockKind> expected;
    const auto inserted = [&](BlockKind kind) {
        expected.append(kind);
        return nimbral.waitForNotes(
            [&](const QList<Note>& notes) { return structuredKinds(notes) == expected; });
    };
    // Beside the lists the bar is narrow and offers one insert menu.
    nimbral.click(QStringLiteral("push button"),
                  QStringLiteral("Insert a checklist, board, mind map or drawing"));
    nimbral.click(QStringLiteral("menu item"), QStringLiteral("Checklist"));
    ASSERT_TRUE(inserted(BlockKind::checklist));

    // Without the lists it has a button for each kind.
    person.press(QStringLiteral("ctrl+alt+l"));
    const std::pair<const char*, BlockKind> buttons[] = {
        {"Insert a checklist in this note", BlockKind::checklist},
        {"Insert a board in this note", BlockKind::board},
        {"Insert a mind map in this note", BlockKind::mindmap},
        {"Insert a drawing in this note", BlockKind::drawing}};
    for (const auto& [name, kind] : buttons) {
        nimbral.click(QStringLiteral("push button"), QString::fromUtf8(name));
        EXPECT_TRUE(inserted(kind)) << name;
    }

    // The menu bar, which F10 shows where the desktop has no global menu.
    person.press(QStringLiteral("F10"));
    const std::pair<const char*, BlockKind> items[] = {{"Insert Checklist", BlockKind::checklist},
                                                       {"Insert Board", BlockKind::board},
                                                       {"Insert Mind Map", BlockKind::mindmap},
                                                       {"Insert Drawing", BlockKind::drawing}};
    for (const auto& [name, kind] : items) {
        nimbral.click(QStringLiteral("menu item"), QStringLiteral("File"));
        nimbral.click(QStringLiteral("menu item"), QString::fromUtf8(name));
        EXPECT_TRUE(inserted(kind)) << name;
    }

    // The same items' keys, from wherever the last insert left the caret.
    const std::pair<const char*, BlockKind> keys[] = {{"ctrl+shift+k", BlockKind::checklist},
                                                      {"ctrl+shift+b", BlockKind::board},
                                                      {"ctrl+shift+m", BlockKind::mindmap},
                                                      {"ctrl+shift+p", BlockKind::drawing}};
    for (const auto& [chord, kind] : keys) {
        person.press(QString::fromUtf8(chord));
        EXPECT_TRUE(inserted(kind)) << chord;
    }
    EXPECT_EQ(nimbral.savedNotes().size(), 1);
}
