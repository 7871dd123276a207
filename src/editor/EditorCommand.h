#pragma once

namespace nimbral {

// The editing commands a key press stands for, as the editor's hooks see them before the text view
// carries them out.
enum class EditorCommand {
    insertNewline,
    insertTab,
    insertBacktab,
    deleteBackward,
    moveUp,
    moveDown,
    moveLeft,
    moveRight,
    cancel,
};

} // namespace nimbral
