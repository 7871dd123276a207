#pragma once

#include "model/NoteKind.h"

namespace nimbral {

class NoteStore;

// Putting a structured block into the note being edited.
namespace BlockInsertion {

// After the focused block of the selected text note (menus and the toolbar).
void insertAfterFocus(NoteStore& store, BlockKind kind);
// At the caret of the text view that has it, whose block is split there: the text after the caret
// follows the new block as a text block of its own. Without such a text view in a window, after the
// focused block instead.
void insertAtCursor(NoteStore& store, BlockKind kind);

} // namespace BlockInsertion

} // namespace nimbral
