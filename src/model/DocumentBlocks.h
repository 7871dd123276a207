#pragma once

#include "model/Block.h"

#include <QList>
#include <QUuid>
#include <optional>

// What the document editor does to the blocks of a text note, decided without a view. Every
// operation that names a block no longer in the list changes nothing.
namespace nimbral::DocumentBlocks {

// The title block: the first text block of the current order.
std::optional<QUuid> firstTextID(const QList<Block>& blocks);
QList<QUuid> textBlockIDs(const QList<Block>& blocks);

// Swaps the block with the one `offset` places away; false when either end is outside the list.
bool move(QList<Block>& blocks, const QUuid& id, int offset);
// Removes the block; a document always keeps at least one text block, appended when the last goes.
void remove(QList<Block>& blocks, const QUuid& id);
// Backspace in an empty text block: removes it unless it is the title block and gives the text
// block before it, which takes the caret. Structured blocks in between stay.
std::optional<QUuid> removeEmptyLine(QList<Block>& blocks, const QUuid& id);
// The nearest text block before (`step` -1) or after (+1) the block, structured blocks skipped.
std::optional<QUuid> neighbourText(const QList<Block>& blocks, const QUuid& id, int step);
// Makes the last block a text block, appending an empty one when needed; true when it appended.
bool endWithText(QList<Block>& blocks);

} // namespace nimbral::DocumentBlocks
