#pragma once

#include "text/StyledText.h"

#include <QString>

// Note bodies exported as HTML turned into note text.
namespace nimbral::AppleNotesHtml {

// Reads the HTML (HTML that cannot be read is taken as plain text in the editor's default
// attributes) and scales every font to the system font of the preferred size (a 12-point body
// becomes `fontSize`, a 24-point heading twice it, nothing smaller than `fontSize`), keeping bold
// and italics and everything else the reader made; then drops trailing white space and leading
// blank lines.
StyledText attributed(const QString& html, double fontSize);

// Deletes the blank lines at the start of the text; white space that starts the first line with
// text stays.
void trimLeadingBlankLines(StyledText& text);

} // namespace nimbral::AppleNotesHtml
