#include "editor/TextBindings.h"

namespace nimbral {
namespace {

template <class Edit> void editBlock(const NoteBinding& note, const QUuid& blockID, Edit edit) {
    Note n = note.get();
    for (Block& block : n.blocks) {
        if (block.id != blockID) continue;
        edit(block);
        note.set(std::move(n));
        return;
    }
}

} // namespace

TextBindings TextBindings::forBlock(const NoteBinding& note, const QUuid& blockID) {
    return {
        [note, blockID](const std::optional<QByteArray>& rtfd) {
            editBlock(note, blockID, [&](Block& b) { b.rtfd = rtfd; });
        },
        [note, blockID](const QString& preview) {
            editBlock(note, blockID, [&](Block& b) { b.preview = preview; });
        },
    };
}

} // namespace nimbral
