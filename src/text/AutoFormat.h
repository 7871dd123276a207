#pragma once

#include "text/StyledText.h"

// The auto-format engine: a pure function from styled text, a range and the body font to the
// restyled paragraphs that the range touches.
namespace nimbral::AutoFormat {

struct FormatResult {
    TextRange range; // the whole lines around the given range
    StyledText text; // the new styled text for exactly that range
};

// Classifies every line of `text` (code, fences, lists, neighbours) and restyles the lines of the
// paragraph range of `range`. With `skipFirstLine` the first line is a title and left alone.
// Repeatable: formatting the result again, or its plain string, gives the same characters.
FormatResult format(const StyledText& text, TextRange range, const FontDescription& body, bool skipFirstLine);

} // namespace nimbral::AutoFormat
