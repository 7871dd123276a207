// A person reorders a checklist and moves a card across a board with the pointer: the drop lands
// on text fields, which must keep their text while the row or card moves.
#include "journeys/RunningNimbral.h"

#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

Note plans() {
    Note note(NoteKind::text);
    Block checklist(BlockKind::checklist);
    for (const char* text : {"alpha", "beta", "gamma"})
        checklist.checklist.append({QUuid::createUuid(), QString::fromUtf8(text), false});
    Block board(BlockKind::board);
    board.columns = {{QUuid::createUuid(),
                      QStringLiteral("To do"),
                      {{QUuid::createUuid(), QStringLiteral("Write report"), 0},
                       {QUuid::createUuid(), QStringLiteral("Call Sam"), 1}}},
                     {QUuid::createUuid(), QStringLiteral("Done"), {}}};
    note.blocks.append(checklist);
    note.blocks.append(board);
    note.blocks.append(Block(BlockKind::text));
    return note;
}

const Block* blockOf(const QList<Note>& notes, BlockKind kind) {
    if (notes.size() != 1) return nullptr;
    for (const Block& block : notes.front().blocks)
        if (block.kind == kind) return &block;
    return nullptr;
}

QStringList itemTexts(const QList<Note>& notes) {
    QStringList texts;
    if (const Block* checklist = blockOf(notes, BlockKind::checklist))
        for (const ChecklistItem& item : checklist->checklist) texts.append(item.text);
    return texts;
}

// Each column as its title followed by its cards' texts.
QList<QStringList> boardColumns(const QList<Note>& notes) {
    QList<QStringList> columns;
    if (const Block* board = blockOf(notes, BlockKind::board))
        for (const BoardColumn& column : board->columns) {
            QStringList texts{column.title};
            for (const BoardCard& card : column.cards) texts.append(card.text);
            columns.append(texts);
        }
    return columns;
}

} // namespace

TEST(DragJourney, rowsAndCardsMoveByTheirHandlesAndNoTextChanges) {
    RunningNimbral nimbral;
    nimbral.start({plans()});
    Person& person = nimbral.person();
    // The board needs the width the lists take.
    nimbral.click(QStringLiteral("text"), QStringLiteral("Note"));
    person.press(QStringLiteral("ctrl+alt+l"));

    // The row's handle is the grip painted at its leading edge; the drop lands on the first row's
    // text field.
    const AccessibleNode gamma = nimbral.still({}, QStringLiteral("gamma, not done"));
    const AccessibleNode alphaText = nimbral.still(QStringLiteral("text"), QStringLiteral("Item text"));
    person.drag({gamma.box.left() + 12, gamma.centre().y()}, alphaText.centre());
    EXPECT_TRUE(nimbral.waitForNotes([](const QList<Note>& notes) {
        return itemTexts(notes) == QStringList{QStringLiteral("gamma"), QStringLiteral("alpha"), QStringLiteral("beta")};
    })) << itemTexts(nimbral.savedNotes()).join(u',').toStdString();

    // A card's handle is its top leading corner; the drop lands on the other column's title field.
    const AccessibleNode call = nimbral.still({}, QStringLiteral("Card: Call Sam"));
    const AccessibleNode doneTitle = nimbral.still(QStringLiteral("text"), QStringLiteral("Column title"), 1);
    person.drag(call.box.topLeft() + QPoint(15, 17), doneTitle.centre());
    const QList<QStringList> moved{{QStringLiteral("To do"), QStringLiteral("Write report")},
                                   {QStringLiteral("Done"), QStringLiteral("Call Sam")}};
    EXPECT_TRUE(nimbral.waitForNotes([&](const QList<Note>& notes) { return boardColumns(notes) == moved; }));
}
