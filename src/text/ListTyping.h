#pragma once

#include "text/TextChange.h"

// The two list aids that run while typing in ordinary (not code) text.
//
// Context: `text` must hold the caret's whole line (paragraph); positions are relative to it.
// Nothing else is looked at, so passing the whole note costs no more than passing the line.
// `typing` is the view's typing attributes, which the inserted characters take.
//
// A returned change replaces the key: the key itself is not typed. Nothing: the key is typed as
// usual.
namespace nimbral::ListTyping {

// Return with nothing selected on a list line ("• ", "∘ ", "‣ ", a smart glyph, "☐ ", "☑ " or
// "12. "): a line feed and the next marker ("• " after a smart glyph, "☐ " in the normal colour
// without strikethrough after a ticked box, the next number). On a line holding only its marker,
// the marker goes and the list ends on that line (default paragraph style).
std::optional<TextChange> newline(const StyledText& text, int caret, const Attributes& typing);

// A space typed after "-" or "*" alone at the start of the line makes "• "; after "[]" or "[ ]"
// alone it makes "☐ ".
std::optional<TextChange> space(const StyledText& text, int caret, const Attributes& typing);

} // namespace nimbral::ListTyping
