#pragma once

namespace nimbral {

// The Edit menu's commands that act on whatever has the keyboard focus.
enum class FocusedEdit { undo, redo, cut, copy, paste, pasteWithFormatting, selectAll };

// Carries out `edit` in the focused widget; false when that widget has no such command.
bool runInFocus(FocusedEdit edit);

} // namespace nimbral
