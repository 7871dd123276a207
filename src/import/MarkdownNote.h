#pragma once

#include "model/Note.h"

#include <QFileInfo>

// One Markdown or plain-text file as a note. Front matter gives identity, dates, pinned and kind
// (the file times fill in missing dates); checklists, boards and mind maps written by this program
// come back as their kind, and everything else is a text note whose first line is the title.
namespace nimbral::MarkdownNote {

Note read(const QString& text, const QFileInfo& file, double fontSize);

} // namespace nimbral::MarkdownNote
