#pragma once

#include "text/StyledText.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace nimbral::Rtf {

// RTF as the macOS text system writes it (formats.md): the system and monospaced fonts by their
// macOS names, the colour and expanded colour tables (semantic colours by catalog name), paragraph
// settings in twips, strikethrough, underline, links as HYPERLINK fields and attachments as
// \NeXTGraphic groups naming their file (the contents travel beside the RTF in RTFD).
//
// Lengths are written in twips and sizes in half points, so a paragraph length survives exactly
// when it is a whole number of twips (see roundToTwips) and a font size when it is a whole number
// of half points. Text lists are written as RTF lists (\listtable, \lsN\ilvlN) and text blocks
// as table rows (\trowd, \cell, \row).
QByteArray write(const StyledText& text);
QByteArray write(const StyledText& text, TextRange range);

// Gives the contents of an attachment file by name (RTFD), or nothing.
using AttachmentSource = std::function<std::optional<QByteArray>(const QString& fileName)>;

// Reads RTF from the macOS text system and from other writers (word processors, pandoc). Unknown
// control words and destinations are skipped; code pages and \u escapes (surrogate pairs
// included) are decoded. Nothing when the bytes are not RTF or nest groups too deeply.
std::optional<StyledText> read(const QByteArray& rtf, const AttachmentSource& attachments = {});

// The PostScript-style font name written for a font, and the font a name (with a size) stands for.
QString fontName(const FontDescription& font);
FontDescription fontFromName(const QString& name, double size);

} // namespace nimbral::Rtf
