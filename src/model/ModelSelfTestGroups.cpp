/*
 * Checks chunk splitting and block insertion in the note model; each check compares an expected
 * value with the actual one under a label.
 */
#include "model/ModelSelfTestGroups.h"

#include "base/SelfTestCheck.h"
#include "model/Chunked.h"
#include "model/Note.h"
#include "text/RichTextEditor.h"

namespace nimbral::ModelSelfTestGroups {

void chunked() {
    // Five items in chunks of two leave a shorter last chunk.
    const QList<QList<int>> expected = {{1, 2}, {3, 4}, {5}};
    expectEqual(QStringLiteral("[1, 2, 3, 4, 5] in chunks of 2"), expected,
                nimbral::chunked(QList<int>{1, 2, 3, 4, 5}, 2));
}

void blockInsertion() {
    Note note(NoteKind::text);
    note.blocks = {Block(BlockKind::text)};
    note.insertBlock(BlockKind::board, note.blocks.first().id,
                     StyledText(QStringLiteral("after"), RichTextEditor::defaultAttributes()));

    QStringList kinds;
    for (const Block& block : note.blocks)
        kinds.append(QString::fromLatin1(kindName(block.kind)));
    // The board goes after the only text block, and the tail text becomes a new text block after
    // the board.
    expectEqual(QStringLiteral("block kinds"), QStringList{"text", "board", "text"}, kinds);
    expectEqual(QStringLiteral("third block's plain text"), QStringLiteral("after"),
                note.blocks[2].plainText());
}

} // namespace nimbral::ModelSelfTestGroups
