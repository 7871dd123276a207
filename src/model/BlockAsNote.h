#pragma once

#include "model/Note.h"

// A structured block shown by a view made for whole notes: the block presented as a note of a
// kind, and the view's edits taken back into the block.
namespace nimbral::BlockAsNote {

// A fresh note of `kind` with the block's id and its structured content.
Note present(const Block& block, NoteKind kind);
// Copies the structured content of `note` into `block`; true when the block changed. Nothing else
// of the note is taken.
bool takeBack(Block& block, const Note& note);
// Whether two blocks hold the same structured content.
bool sameContent(const Block& a, const Block& b);

} // namespace nimbral::BlockAsNote
