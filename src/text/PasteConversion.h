#pragma once

#include "text/StyledText.h"

#include <QString>

namespace nimbral::AutoFormat {

// Pasted rich text in note style: body font and colour, headings by relative size, bold and
// italics kept, lists as "•" or renumbered markers with list indents, table rows on one line,
// code paragraphs in the mono font and coloured, tidy blank lines. Links, strikethrough and
// attachments survive. Pure: the source is not changed.
StyledText noteStyled(const StyledText& source, const FontDescription& body);

// Copied HTML as it is to be read before `noteStyled`: a line break before every "<pre", so a
// preformatted block inside a list item starts a paragraph of its own.
QString preparePastedHtml(QString html);

} // namespace nimbral::AutoFormat
