#pragma once

#include "text/StyledText.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <vector>

class QTextCursor;
class QTextDocument;

// The converter between StyledText and a QTextDocument (design.md §4), used by the live editor.
// Qt's own properties carry what Qt draws (font, brushes, margins, indent, line height, tabs,
// anchors, strike-out, underline, images); user properties carry the exact described values
// (font role, semantic colours, the paragraph style, the attachment), so every attribute survives
// a round trip. Positions match: a block separator is the line feed of StyledText.
namespace nimbral::TextDocumentConverter {

// How a document shows described values: semantic colours in an appearance, and font sizes times
// `fontScale`. A view on a screen of d logical dots per inch passes 72 / d, so that a point of text
// is one device-independent pixel there.
struct Display {
    Display(Appearance appearance = Appearance::light, double fontScale = 1)
        : appearance(appearance)
        , fontScale(fontScale) {}
    Appearance appearance;
    double fontScale;
};

QTextCharFormat charFormat(const Attributes& attributes, const Display& display = {});
QTextBlockFormat blockFormat(const std::optional<ParagraphStyle>& style);
// The block format of a style laid out with other space above and below the paragraph (layout
// only: reading the format gives the style back unchanged).
QTextBlockFormat blockFormat(const std::optional<ParagraphStyle>& style, double spaceBefore,
                             double spaceAfter);
Attributes attributes(const QTextCharFormat& format);
std::optional<ParagraphStyle> paragraphStyle(const QTextBlockFormat& format);

// Inserts the text at the cursor. A paragraph that starts a block sets that block's format.
void insert(QTextCursor& cursor, const StyledText& text, const Display& display = {});

// Replaces the whole document by the text.
void setText(QTextDocument& document, const StyledText& text, const Display& display = {});

// Repaints the semantic colours of a document for an appearance (light or dark); fixed colours
// stay as they are. Not an undo step.
void resolveColors(QTextDocument& document, Appearance appearance);

// The styled text of a document range (the whole document by default).
StyledText read(const QTextDocument& document);
StyledText read(const QTextDocument& document, TextRange range);

// The characters and format numbers of a document range: quick to take on the document's thread,
// turned into styled text on any thread (the formats are shared copies, never changed).
struct Snapshot {
    struct Piece {
        int start, length;
        int charFormat;
        int blockFormat;
    };
    QString text; // with a paragraph separator between blocks
    QList<QTextFormat> formats;
    std::vector<Piece> pieces;

    StyledText styledText() const;
};
Snapshot snapshot(const QTextDocument& document);

} // namespace nimbral::TextDocumentConverter
