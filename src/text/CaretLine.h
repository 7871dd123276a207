#pragma once

#include "text/StyledText.h"

#include <QString>

namespace nimbral {

// The line (paragraph) around a caret, found by looking only at that line, so typing aids stay
// cheap however long the text is.
struct CaretLine {
    TextRange full;    // with its terminator
    TextRange content; // without it
    int caret = 0;

    static CaretLine at(const StyledText& text, int caret);

    // The line's text from its start to the caret, and from the caret to the end of its content.
    QString before(const StyledText& text) const;
    QString after(const StyledText& text) const;
    QString contentString(const StyledText& text) const;
};

// The leading spaces and tabs of a string.
QString leadingSpacesAndTabs(QStringView s);

} // namespace nimbral
