#pragma once

#include "text/StyledText.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;

// The converter between StyledText and a QTextDocument (design.md §4), used by the live editor.
// Qt's own properties carry what Qt draws (font, brushes, margins, indent, line height, tabs,
// anchors, strike-out, underline, images); user properties carry the exact described values
// (font role, semantic colours, the paragraph style, the attachment), so every attribute survives
// a round trip. Positions match: a block separator is the line feed of StyledText.
namespace nimbral::TextDocumentConverter {

QTextCharFormat charFormat(const Attributes& attributes, Appearance appearance = Appearance::light);
QTextBlockFormat blockFormat(const std::optional<ParagraphStyle>& style);
Attributes attributes(const QTextCharFormat& format);
std::optional<ParagraphStyle> paragraphStyle(const QTextBlockFormat& format);

// Inserts the text at the cursor. A paragraph that starts a block sets that block's format.
void insert(QTextCursor& cursor, const StyledText& text, Appearance appearance = Appearance::light);

// Replaces the whole document by the text.
void setText(QTextDocument& document, const StyledText& text, Appearance appearance = Appearance::light);

// Repaints the semantic colours of a document for an appearance (light or dark); fixed colours
// stay as they are. Not an undo step.
void resolveColors(QTextDocument& document, Appearance appearance);

// The styled text of a document range (the whole document by default).
StyledText read(const QTextDocument& document);
StyledText read(const QTextDocument& document, TextRange range);

} // namespace nimbral::TextDocumentConverter
