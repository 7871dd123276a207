/*
 * Decides which paragraphs of a live QTextDocument are code lines and styles them; neighbouring
 * code lines form a code block, found by walking up and down from any of its lines. updateSpacing
 * rewrites paragraph margins from each line's edges, highlight re-runs AutoFormat::colorCode over
 * the block the position is in and writes back only changed colours, and drawBackground paints
 * rounded fills behind code blocks and inline fixed-pitch runs. Changes go through the
 * JoinedEdit's cursor, while reads go straight to the document.
 */
#include "editor/CodeLayoutManager.h"

#include "editor/JoinedEdit.h"
#include "text/CodeLines.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace nimbral {
namespace {

bool isFixedPitch(const QTextCharFormat& format) {
    const std::optional<FontDescription> font = TextDocumentConverter::attributes(format).font;
    return font && font->isFixedPitch();
}

// True only for the document's final paragraph when it holds nothing; colouring, edges and block
// boxes skip it.
bool isEmptyLast(const QTextBlock& block) {
    return block.length() <= 1 && !block.next().isValid();
}

// Gives the first line of the code block holding `block`; blockEnd walks down the same way.
QTextBlock blockStart(QTextBlock block) {
    while (block.previous().isValid() && CodeLayoutManager::isCodeLine(block.previous()))
        block = block.previous();
    return block;
}

QTextBlock blockEnd(QTextBlock block) {
    while (block.next().isValid() && CodeLayoutManager::isCodeLine(block.next()))
        block = block.next();
    return block;
}

// The first block whose bottom is below y, found by halving (blocks lie in order from the top).
QTextBlock firstBlockBelow(const QTextDocument& document, double y) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // Binary search over paragraph numbers: with bottoms 20, 40, 60 and y = 45, mid 1 has bottom
    // 40 < 45, so low becomes 2 and the third paragraph is returned.
    int low = 0, high = document.blockCount() - 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (layout->blockBoundingRect(document.findBlockByNumber(mid)).bottom() < y)
            low = mid + 1;
        else
            high = mid;
    }
    return document.findBlockByNumber(low);
}

void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

} // namespace

bool CodeLayoutManager::isCodeLine(const QTextBlock& block) {
    if (!block.isValid()) return false;
    if (block.length() <= 1) {
        // An empty paragraph is its line feed, which Qt keeps as the next paragraph's format; the
        // last paragraph has none of its own and is tested on the one before it.
        if (block.next().isValid()) return isFixedPitch(block.next().charFormat());
        return block.previous().isValid() && isFixedPitch(block.charFormat());
    }
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (!isFixedPitch(it.fragment().charFormat())) return false;
    return true;
}

std::optional<CodeLayoutManager::Edges> CodeLayoutManager::edges(const QTextBlock& block) {
    // Paragraphs outside the document count as no code, so three neighbouring code lines give
    // {true,false}, {false,false}, {false,true}, and a lone code line gives {true,true}.
    if (isEmptyLast(block) || !isCodeLine(block)) return std::nullopt;
    return Edges{!isCodeLine(block.previous()), !isCodeLine(block.next())};
}

void CodeLayoutManager::updateSpacing(JoinedEdit& edit, int first, int last) {
    const QTextDocument& document = edit.document();
    // Starts one paragraph before `first` and stops before the one two past `last`, so neighbours
    // whose edges may have changed are redone; past the document's end `end` is invalid and the
    // loop runs to the last paragraph.
    QTextBlock block = document.findBlockByNumber(std::max(first - 1, 0));
    const QTextBlock end = document.findBlockByNumber(last + 1).next();
    for (; block.isValid() && block != end; block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const std::optional<ParagraphStyle> style = TextDocumentConverter::paragraphStyle(format);
        const std::optional<Edges> e = edges(block);
        // A code block's first line gets blockAir above and its last line blockAir below; every
        // other side keeps the paragraph style's spacing, or 0 without a style.
        const double before = e && e->first ? blockAir : style ? style->paragraphSpacingBefore : 0;
        const double after = e && e->last ? blockAir : style ? style->paragraphSpacing : 0;
        // Equal margins are left alone, so the document is not edited when nothing changed.
        if (format.topMargin() == before && format.bottomMargin() == after) continue;
        QTextCursor& cursor = edit.cursor();
        cursor.setPosition(block.position());
        cursor.setBlockFormat(TextDocumentConverter::blockFormat(style, before, after));
    }
}

void CodeLayoutManager::highlight(JoinedEdit& edit, int position,
                                  const TextDocumentConverter::Display& display) {
    const QTextDocument& document = edit.document();
    const int length = document.characterCount() - 1;
    // A position at or past the end is moved onto the last character; in an empty document length
    // is 0 and the clamp gives 0.
    const QTextBlock at =
        document.findBlock(std::clamp(position >= length ? length - 1 : position, 0, length));
    if (!isCodeLine(at) || isEmptyLast(at)) return;
    const QTextBlock first = blockStart(at), last = blockEnd(at);
    const int start = first.position();
    const TextRange range{start, last.position() + last.length() - 1 - start};
    const StyledText before = TextDocumentConverter::read(document, range);
    StyledText colored = before;
    // One state shared by all of the block's paragraphs lets colorCode carry an open comment from
    // one line into the next.
    bool inComment = false;
    colored.enumerateParagraphs({0, colored.length()}, [&](TextRange, TextRange content) {
        AutoFormat::colorCode(colored, content, inComment);
    });
    colored.enumerateAttribute(AttributeKey::foregroundColor, {0, colored.length()},
                               [&](const AttributeValue& value, TextRange run) {
                                   // A run is rewritten only when part of the old text under it
                                   // had another colour, and only when the new value is a Color.
                                   bool same = true;
                                   before.enumerateAttribute(AttributeKey::foregroundColor, run,
                                                             [&](const AttributeValue& old, TextRange) {
                                                                 same = same && old == value;
                                                             });
                                   if (same || !std::holds_alternative<Color>(value)) return;
                                   Attributes color;
                                   color.foregroundColor = std::get<Color>(value);
                                   QTextCursor& cursor = edit.cursor();
                                   cursor.setPosition(start + run.location);
                                   cursor.setPosition(start + run.end(), QTextCursor::KeepAnchor);
                                   cursor.mergeCharFormat(TextDocumentConverter::charFormat(color, display));
                               });
}

std::optional<QRectF> CodeLayoutManager::emptyLineAt(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    // The layout position turns the line rectangle from paragraph into document coordinates.
    if (!block.isValid() || block.length() > 1 || !block.layout() || block.layout()->lineCount() == 0)
        return std::nullopt;
    return block.layout()->lineAt(0).rect().translated(block.layout()->position());
}

void CodeLayoutManager::drawBackground(QPainter& painter, const QTextDocument& document, const Geometry& g) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const double x = g.textLeft - 7, width = g.textWidth + 14;
    std::optional<QRectF> empty = g.emptyCodeLine;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(g.offset);
    for (QTextBlock block = firstBlockBelow(document, g.exposed.top()); block.isValid();
         block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.top() > g.exposed.bottom()) break;
        if (isCodeLine(block) && !isEmptyLast(block)) {
            const QTextBlock first = blockStart(block), last = blockEnd(block);
            const QRectF top = layout->blockBoundingRect(first), bottom = layout->blockBoundingRect(last);
            const std::optional<Edges> lastEdges = edges(last);
            // The box ends 8 below the block's last line, or 4 below when that line is the empty
            // last paragraph, which has no edges.
            double end = bottom.bottom() + (lastEdges && lastEdges->last ? 8 : 4);
            // The caret's empty code line, when it lies within 1 of this block, stretches the box
            // down to it and is not drawn again alone.
            if (empty && empty->top() < bottom.bottom() + 1 && empty->bottom() > top.top() - 1) {
                end = std::max(end, empty->bottom() + 4);
                empty.reset();
            }
            const double start = top.top() - 8;
            fillRounded(painter, QRectF(x, start, width, end - start), 6, g.fill);
            // The loop then steps past the block's last line, so each code block is filled once.
            block = last;
            continue;
        }
        // Inline code: a pill behind every fixed-pitch run that is not blank.
        const QTextLayout* lines = block.layout();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!isFixedPitch(fragment.charFormat()) || fragment.text().trimmed().isEmpty()) continue;
            // Fragment offsets are made relative to the paragraph to compare with each line's text
            // positions; a wrapped run gets one pill per line.
            const int from = fragment.position() - block.position(), to = from + fragment.length();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const int a = std::max(from, line.textStart()),
                          b = std::min(to, line.textStart() + line.textLength());
                if (a >= b) continue;
                const double x1 = line.cursorToX(a), x2 = line.cursorToX(b);
                // min and abs keep the width positive when cursorToX runs right to left; the pill
                // then widens by 3 each side and shrinks 1.5 top and bottom.
                const QRectF pill = QRectF(std::min(x1, x2), line.y(), std::abs(x2 - x1), line.height())
                                        .translated(lines->position())
                                        .adjusted(-3, 1.5, 3, -1.5);
                fillRounded(painter, pill, 4, g.fill);
            }
        }
    }
    // When no drawn code block took it in, the caret's empty code line gets a box of its own,
    // reaching 2 beyond its line above and below.
    if (empty) fillRounded(painter, QRectF(x, empty->top() - 2, width, empty->height() + 4), 6, g.fill);
    painter.restore();
}

} // namespace nimbral
