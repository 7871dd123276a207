#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

// The few symbols the structured views show, drawn with the painter so they look the same on every
// desktop whatever icon theme is installed. Each fills the square centred in `box`.
namespace nimbral::Glyphs {

void handle(QPainter& painter, const QRectF& box, const QColor& color);
void circle(QPainter& painter, const QRectF& box, const QColor& color);
void checkedCircle(QPainter& painter, const QRectF& box, const QColor& color);
void filledCircle(QPainter& painter, const QRectF& box, const QColor& color);
void xmark(QPainter& painter, const QRectF& box, const QColor& color);
void ellipsis(QPainter& painter, const QRectF& box, const QColor& color);
void plus(QPainter& painter, const QRectF& box, const QColor& color);
void plusCircle(QPainter& painter, const QRectF& box, const QColor& color);
// A pointer arrow with rays around its tip (click-through).
void cursorArrowRays(QPainter& painter, const QRectF& box, const QColor& color);

using Draw = void (*)(QPainter&, const QRectF&, const QColor&);
// A glyph as an icon, for buttons and menu items.
QIcon icon(Draw draw, const QColor& color, int size);

} // namespace nimbral::Glyphs
