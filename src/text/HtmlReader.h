#pragma once

#include "text/StyledText.h"

#include <QString>
#include <optional>

namespace nimbral {

// Reads HTML into styled text the way the note conventions expect it: body text 12 points,
// h1/h2/h3 24/18/14 points bold, preformatted and code text in a fixed-pitch font, list items
// with their marker framed by tabs ("\t•\t", "\t1\t") and a text list per enclosing list
// (outermost first), table cells as text blocks with their column, line breaks as U+2028.
//
// HTML is outside input: nothing it names is loaded (no images, style sheets or other files,
// local or remote) and script and style elements never become text. HTML nested deeper than
// `maxNesting` elements is not read (nothing is returned): the parser's time grows with the
// square of the nesting, so such a page would stall the program for minutes.
class HtmlReader {
public:
    static constexpr int maxNesting = 1000;
    static std::optional<StyledText> read(const QString& html);
};

} // namespace nimbral
