#pragma once

#include "import/NoteDocument.h"

#include <QString>
#include <functional>
#include <optional>

namespace nimbral::NoteBodyHtml {

// The visible text of an inline item (a hashtag, a mention) by its identifier, when it has one.
using InlineText = std::function<std::optional<QString>(const QString& identifier)>;

// The note as HTML in the form the Notes application exports it: a <div> per paragraph, titles
// and headings as <h1>-<h3>, monospaced paragraphs in <pre>, lists nested by indent level (check-list
// items begin with "☐ " or "☑ "), bold, italic, underline, strikethrough and links inline. Inline
// items show their text; other attachments are left out.
QString html(const NoteDocument& note, const InlineText& inlineText);

} // namespace nimbral::NoteBodyHtml
