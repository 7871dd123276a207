#pragma once

#include "text/TextDocumentConverter.h"

#include <QRectF>
#include <QTextBlock>
#include <optional>

class QPainter;
class QTextDocument;

namespace nimbral {

class JoinedEdit;

// The look of code in a live text document: which paragraphs are code lines, the air above and
// below each code block (layout only, never part of the stored text), re-colouring the block being
// edited, and the grey boxes behind code blocks and pills behind inline code. Holds no state.
class CodeLayoutManager {
public:
    static constexpr double blockAir = 14;

    struct Edges {
        bool first = false;
        bool last = false;
    };

    // A paragraph is a code line when every character of it (its line feed alone when it is empty)
    // is in a fixed-pitch font. The last paragraph, which has no line feed, is tested on the line
    // feed before it when empty.
    static bool isCodeLine(const QTextBlock& block);
    // Whether a code line starts or ends its block; nothing for a paragraph that is no code line or
    // the empty last one.
    static std::optional<Edges> edges(const QTextBlock& block);

    // Gives the paragraphs from `first` to `last` (inclusive) and their neighbours the air their
    // edges ask for, changing only paragraphs whose spacing differs.
    static void updateSpacing(JoinedEdit& edit, int first, int last);
    // Re-colours the code block that holds the paragraph at `position`, changing only the runs
    // whose colour differs. Nothing outside code.
    static void highlight(JoinedEdit& edit, int position, const TextDocumentConverter::Display& display);

    // What is drawn behind the text of a view.
    struct Geometry {
        QPointF offset;                      // of the document in the view
        double textLeft = 0;                 // where lines start, in document coordinates
        double textWidth = 0;                // the width lines are laid out in
        QRectF exposed;                      // in document coordinates
        std::optional<QRectF> emptyCodeLine; // the caret's empty code line, in document coordinates
        QColor fill;
    };
    static void drawBackground(QPainter& painter, const QTextDocument& document, const Geometry& geometry);
    // The line rectangle of the empty paragraph at `position`, in document coordinates, or nothing
    // when that paragraph is not empty.
    static std::optional<QRectF> emptyLineAt(const QTextDocument& document, int position);
};

} // namespace nimbral
