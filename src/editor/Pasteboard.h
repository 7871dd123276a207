#pragma once

#include "text/StyledText.h"

#include <QString>
#include <optional>

class QMimeData;

// Reading and writing the clipboard's text (X11 and Wayland alike, through Qt).
namespace nimbral::Pasteboard {

// Whether the data holds an image or files, which are pasted as attachments.
bool hasAttachments(const QMimeData& data);
// The plain text to paste: none when the data holds images or files; "\r\n" and "\r" become "\n".
std::optional<QString> pastedText(const QMimeData& data);
// Images (as PNG) and local files as attachments, one U+FFFC each.
StyledText attachments(const QMimeData& data);
// The copied HTML (then RTF) read as styled text, or nothing when neither is there or readable.
std::optional<StyledText> richText(const QMimeData& data);
// What a copy puts on the clipboard: plain text, HTML and RTF.
QMimeData* mimeData(const StyledText& text, const QString& html);

} // namespace nimbral::Pasteboard
