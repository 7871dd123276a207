/*
 * Tests DocumentBlocks' in-place edits of a note's block list and BlockAsNote's round trip of a
 * board block, on documents built from one-letter patterns. document turns a pattern into fresh
 * blocks with their own ids, and kinds turns blocks back into a pattern, so each expectation
 * compares short strings such as "tbt". Each case builds its own list because the helpers change
 * it in place.
 */
#include "model/DocumentBlocks.h"

#include "model/BlockAsNote.h"

#include <gtest/gtest.h>

namespace nimbral {
namespace {

// A document from a pattern of kinds: t text, c checklist, b board, m mind map, d drawing.
QList<Block> document(const QString& kinds) {
    QList<Block> blocks;
    for (const QChar kind : kinds) {
        // Any letter other than t, c, b or m gives a drawing.
        const BlockKind k = kind == u't'   ? BlockKind::text
                            : kind == u'c' ? BlockKind::checklist
                            : kind == u'b' ? BlockKind::board
                            : kind == u'm' ? BlockKind::mindmap
                                           : BlockKind::drawing;
        blocks.append(Block(k));
    }
    return blocks;
}

QString kinds(const QList<Block>& blocks) {
    QString pattern;
    for (const Block& b : blocks)
        pattern += QStringLiteral("tcbmd").at(int(b.kind));
    return pattern;
}

TEST(DocumentBlocks, movesOnlyWithinTheDocument) {
    struct Case {
        int index;
        int offset;
        bool moved;
        QString after;
    };
    // The first block cannot go up, the last cannot go down, and an offset of 5 lands past the
    // end; each refusal leaves "tbt" as it was, while the middle board swaps one place either way.
    for (const Case& c : {Case{0, -1, false, "tbt"}, Case{2, +1, false, "tbt"}, Case{1, -1, true, "btt"},
                          Case{1, +1, true, "ttb"}, Case{0, +5, false, "tbt"}}) {
        QList<Block> blocks = document(QStringLiteral("tbt"));
        EXPECT_EQ(DocumentBlocks::move(blocks, blocks[c.index].id, c.offset), c.moved) << c.index << c.offset;
        EXPECT_EQ(kinds(blocks), c.after) << c.index << c.offset;
    }
    QList<Block> blocks = document(QStringLiteral("tb"));
    // An id that is in no block gives false.
    EXPECT_FALSE(DocumentBlocks::move(blocks, QUuid::createUuid(), 1));
}

TEST(DocumentBlocks, removingTheLastTextBlockLeavesOneAtTheEnd) {
    QList<Block> blocks = document(QStringLiteral("btm"));
    // Removing the only text block of "btm" leaves "bm", and an empty text block is then appended:
    // "bmt".
    DocumentBlocks::remove(blocks, blocks[1].id);
    EXPECT_EQ(kinds(blocks), "bmt");
    EXPECT_TRUE(blocks.last().preview.isEmpty());

    // An unknown id changes nothing.
    DocumentBlocks::remove(blocks, QUuid::createUuid());
    EXPECT_EQ(kinds(blocks), "bmt");
}

TEST(DocumentBlocks, backspaceInAnEmptyBlockKeepsTheTitleAndTheStructuredBlocks) {
    QList<Block> blocks = document(QStringLiteral("tbtct"));
    const QUuid title = blocks[0].id, middle = blocks[2].id, last = blocks[4].id;

    // The first block, the title, is never removed; removing the last empty line gives the id of
    // the text block before it, skipping the checklist.
    EXPECT_EQ(DocumentBlocks::removeEmptyLine(blocks, title), std::nullopt);
    EXPECT_EQ(DocumentBlocks::removeEmptyLine(blocks, last), middle);
    EXPECT_EQ(kinds(blocks), "tbtc");
    EXPECT_EQ(DocumentBlocks::removeEmptyLine(blocks, middle), title);
    EXPECT_EQ(kinds(blocks), "tbc");
    // blocks[1] is now the board, and a structured block is not removed this way.
    EXPECT_EQ(DocumentBlocks::removeEmptyLine(blocks, blocks[1].id), std::nullopt) << "not a text block";
}

TEST(DocumentBlocks, navigationSkipsStructuredBlocks) {
    const QList<Block> blocks = document(QStringLiteral("btmdt"));
    // From text at 1, forward skips the mind map and drawing to 4; backward finds only the board
    // at 0, so nothing.
    EXPECT_EQ(DocumentBlocks::neighbourText(blocks, blocks[1].id, +1), blocks[4].id);
    EXPECT_EQ(DocumentBlocks::neighbourText(blocks, blocks[4].id, -1), blocks[1].id);
    EXPECT_EQ(DocumentBlocks::neighbourText(blocks, blocks[1].id, -1), std::nullopt);
    EXPECT_EQ(DocumentBlocks::neighbourText(blocks, blocks[4].id, +1), std::nullopt);
    EXPECT_EQ(DocumentBlocks::neighbourText(blocks, blocks[0].id, +1), blocks[1].id)
        << "out of a structured block";
    EXPECT_EQ(DocumentBlocks::neighbourText(blocks, blocks[2].id, -1), blocks[1].id);
    EXPECT_EQ(DocumentBlocks::neighbourText(blocks, blocks[0].id, -1), std::nullopt);
    // The leading board is skipped, so the first text is at 1.
    EXPECT_EQ(DocumentBlocks::firstTextID(blocks), blocks[1].id);
}

TEST(DocumentBlocks, theAreaBelowTheBlocksEndsTheDocumentWithText) {
    QList<Block> blocks;
    // An empty list gets a text block and true; a list already ending with text gives false; after
    // a drawing a text block is added again, giving "tdt".
    EXPECT_TRUE(DocumentBlocks::endWithText(blocks));
    EXPECT_FALSE(DocumentBlocks::endWithText(blocks));
    blocks.append(Block(BlockKind::drawing));
    EXPECT_TRUE(DocumentBlocks::endWithText(blocks));
    EXPECT_EQ(kinds(blocks), "tdt");
}

TEST(BlockAsNote, presentsTheContentAndTakesBackOnlyRealChanges) {
    Block board(BlockKind::board);
    board.height = 420;
    // present carries the block's id and columns into a note of the given kind.
    const Note presented = BlockAsNote::present(board, NoteKind::board);
    EXPECT_EQ(presented.id, board.id);
    EXPECT_EQ(presented.kind, NoteKind::board);
    EXPECT_EQ(presented.columns, board.columns);

    Note edited = presented;
    edited.title = QStringLiteral("not a block field");
    edited.pinned = true;
    // Title and pinned belong only to the note, so changing them is not a change to take back.
    EXPECT_FALSE(BlockAsNote::takeBack(board, edited));

    edited.columns.removeLast();
    EXPECT_TRUE(BlockAsNote::takeBack(board, edited));
    // A new board block has three columns: the presented copy dropped one and the block now has
    // two.
    EXPECT_EQ(board.columns.size(), 2);
    EXPECT_EQ(board.height, 420) << "the frame's height is not the view's";

    Block resized = board;
    resized.height = 200;
    // sameContent ignores the height but not the grid setting.
    EXPECT_TRUE(BlockAsNote::sameContent(board, resized));
    resized.showGrid = !resized.showGrid;
    EXPECT_FALSE(BlockAsNote::sameContent(board, resized));
}

} // namespace
} // namespace nimbral
