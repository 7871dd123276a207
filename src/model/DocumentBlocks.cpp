/*
 * Edits the ordered block list of a text note in place, finding blocks by id. Text blocks serve as
 * caret stops and as the title: the first one is the title. remove() and endWithText() keep a text
 * block present, and every lookup returns −1 or nothing for an unknown id.
 */
#include "model/DocumentBlocks.h"

#include <algorithm>

namespace nimbral::DocumentBlocks {

namespace {

qsizetype indexOf(const QList<Block>& blocks, const QUuid& id) {
    const auto found =
        std::find_if(blocks.cbegin(), blocks.cend(), [&](const Block& b) { return b.id == id; });
    return found == blocks.cend() ? -1 : found - blocks.cbegin();
}

bool hasText(const QList<Block>& blocks) {
    return std::any_of(blocks.cbegin(), blocks.cend(),
                       [](const Block& b) { return b.kind == BlockKind::text; });
}

} // namespace

std::optional<QUuid> firstTextID(const QList<Block>& blocks) {
    for (const Block& block : blocks)
        if (block.kind == BlockKind::text) return block.id;
    return std::nullopt;
}

QList<QUuid> textBlockIDs(const QList<Block>& blocks) {
    QList<QUuid> ids;
    for (const Block& block : blocks)
        if (block.kind == BlockKind::text) ids.append(block.id);
    return ids;
}

// Only adjacent swaps are meant by the callers, but any offset works. For example, +1 on the last
// block gives to == size and is refused, and an offset of 0 is refused too.
bool move(QList<Block>& blocks, const QUuid& id, int offset) {
    const qsizetype from = indexOf(blocks, id);
    if (from < 0) return false;
    const qsizetype to = from + offset;
    if (to < 0 || to >= blocks.size() || to == from) return false;
    blocks.swapItemsAt(from, to);
    return true;
}

void remove(QList<Block>& blocks, const QUuid& id) {
    // Nothing is removed for an unknown id, and then the list is left untouched.
    if (blocks.removeIf([&](const Block& b) { return b.id == id; }) == 0) return;
    if (!hasText(blocks)) blocks.append(Block(BlockKind::text));
}

// The block is not checked for being empty. k < 1 covers both an id that is not a text block (−1)
// and the title block (0).
std::optional<QUuid> removeEmptyLine(QList<Block>& blocks, const QUuid& id) {
    const QList<QUuid> ids = textBlockIDs(blocks);
    const qsizetype k = ids.indexOf(id);
    if (k < 1) return std::nullopt;
    blocks.removeAt(indexOf(blocks, id));
    return ids[k - 1];
}

std::optional<QUuid> neighbourText(const QList<Block>& blocks, const QUuid& id, int step) {
    const qsizetype from = indexOf(blocks, id);
    if (from < 0) return std::nullopt;
    // Walks in steps of `step` from the block, stopping at either end of the list.
    for (qsizetype i = from + step; i >= 0 && i < blocks.size(); i += step)
        if (blocks[i].kind == BlockKind::text) return blocks[i].id;
    return std::nullopt;
}

bool endWithText(QList<Block>& blocks) {
    // An empty list also gets a new text block.
    if (!blocks.isEmpty() && blocks.last().kind == BlockKind::text) return false;
    blocks.append(Block(BlockKind::text));
    return true;
}

} // namespace nimbral::DocumentBlocks
