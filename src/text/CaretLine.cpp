/*
 * Finds the paragraph containing a caret by enumerating paragraphs over an empty range at it, and
 * slices that line's string around the caret.
 */
#include "text/CaretLine.h"

#include <algorithm>

namespace nimbral {

CaretLine CaretLine::at(const StyledText& text, int caret) {
    CaretLine line;
    // Clamped into the text so an out-of-range caret still finds a line.
    line.caret = std::clamp(caret, 0, text.length());
    text.enumerateParagraphs({line.caret, 0}, [&](TextRange full, TextRange content) {
        line.full = full;
        line.content = content;
    });
    return line;
}

QString CaretLine::before(const StyledText& text) const {
    return text.string().mid(content.location, caret - content.location);
}

QString CaretLine::after(const StyledText& text) const {
    // A caret in the terminator gives an empty string instead of a negative length.
    return text.string().mid(caret, std::max(content.end() - caret, 0));
}

QString CaretLine::contentString(const StyledText& text) const {
    return text.string().mid(content.location, content.length);
}

QString leadingSpacesAndTabs(QStringView s) {
    qsizetype n = 0;
    while (n < s.size() && (s[n] == QLatin1Char(' ') || s[n] == QLatin1Char('\t')))
        ++n;
    return s.left(n).toString();
}

} // namespace nimbral
