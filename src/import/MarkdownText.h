#pragma once

#include "text/StyledText.h"

#include <QString>

// Markdown read into note text: the lines go through the auto-format engine, which knows headings,
// lists, check boxes, rules, bold and code spans; fenced code becomes code lines; italic,
// strikethrough and links (images too) become attributes on their text, backslash escapes are
// undone. Relative link targets are read against `folder` and become file URLs.
namespace nimbral::MarkdownText {

// With `exactLines`, as this program writes notes: blank lines separate blocks, so one blank line
// fewer than written is kept between two lines that are not both list items.
StyledText styled(const QString& markdown, double fontSize, const QString& folder, bool exactLines);

} // namespace nimbral::MarkdownText
