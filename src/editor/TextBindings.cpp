/*
 * Each setter copies the note binding and block id, and edits only its own field of that block.
 */
#include "editor/TextBindings.h"

namespace nimbral {

TextBindings TextBindings::forBlock(const NoteBinding& note, const QUuid& blockID) {
    return {
        [note, blockID](const std::optional<QByteArray>& rtfd) {
            note.editBlock(blockID, [&](Block& b) { b.rtfd = rtfd; });
        },
        [note, blockID](const QString& preview) {
            note.editBlock(blockID, [&](Block& b) { b.preview = preview; });
        },
    };
}

} // namespace nimbral
