/*
 * Draws the small vector symbols declared in the header with a QPainter. Each is scaled to the
 * square centred in the given box, so a wide or tall box never stretches a glyph. Outline glyphs
 * set their pen through stroke, which also clears the brush, while filled ones set a brush and no
 * pen. plusCircle and checkedCircle are built from circle, plus and filledCircle. icon renders any
 * of these drawing functions into a transparent double-resolution pixmap.
 */
#include "blocks/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace nimbral::Glyphs {
namespace {

// The largest square centred in box: a 30×20 box at the origin gives a 20×20 square from (5,0) to
// (25,20).
QRectF square(const QRectF& box) {
    const double side = std::min(box.width(), box.height());
    QRectF result(0, 0, side, side);
    result.moveCenter(box.center());
    return result;
}

// The shared outline pen has round caps and joins. Clearing the brush keeps a brush left by a
// filled glyph from filling the ellipses and paths drawn after this.
void stroke(QPainter& painter, const QColor& color, double width) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

void handle(QPainter& painter, const QRectF& box, const QColor& color) {
    const QRectF s = square(box).adjusted(1, 2, -1, -2);
    stroke(painter, color, 1.4);
    for (int line = 0; line < 3; ++line) {
        const double y = s.top() + s.height() * line / 2;
        painter.drawLine(QPointF(s.left(), y), QPointF(s.right(), y));
    }
}

void circle(QPainter& painter, const QRectF& box, const QColor& color) {
    stroke(painter, color, 1.5);
    painter.drawEllipse(square(box).adjusted(1, 1, -1, -1));
}

void checkedCircle(QPainter& painter, const QRectF& box, const QColor& color) {
    // The tick's points are fractions of the square, so it scales with the glyph. Its white pen is
    // 11% of the width, for example 2.2 for a 20-wide square, drawn over the filled disc.
    const QRectF s = square(box).adjusted(0.5, 0.5, -0.5, -0.5);
    filledCircle(painter, s, color);
    QPainterPath tick;
    tick.moveTo(s.left() + s.width() * 0.28, s.top() + s.height() * 0.52);
    tick.lineTo(s.left() + s.width() * 0.44, s.top() + s.height() * 0.68);
    tick.lineTo(s.left() + s.width() * 0.72, s.top() + s.height() * 0.34);
    stroke(painter, Qt::white, s.width() * 0.11);
    painter.drawPath(tick);
}

void filledCircle(QPainter& painter, const QRectF& box, const QColor& color) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(square(box));
}

void xmark(QPainter& painter, const QRectF& box, const QColor& color) {
    const QRectF s = square(box).adjusted(1.5, 1.5, -1.5, -1.5);
    stroke(painter, color, 1.8);
    painter.drawLine(s.topLeft(), s.bottomRight());
    painter.drawLine(s.topRight(), s.bottomLeft());
}

void ellipsis(QPainter& painter, const QRectF& box, const QColor& color) {
    const QRectF s = square(box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Dot radius is one eleventh of the side and centres are a third of the side apart. For a
    // 22-wide square the dots have radius 2 and sit 7.33 apart, leaving gaps, and the outer ones
    // still end inside the square.
    const double r = s.width() / 11;
    for (int dot = -1; dot <= 1; ++dot)
        painter.drawEllipse(QPointF(s.center().x() + dot * s.width() / 3, s.center().y()), r, r);
}

void plus(QPainter& painter, const QRectF& box, const QColor& color) {
    const QRectF s = square(box).adjusted(1.5, 1.5, -1.5, -1.5);
    stroke(painter, color, 1.6);
    painter.drawLine(QPointF(s.center().x(), s.top()), QPointF(s.center().x(), s.bottom()));
    painter.drawLine(QPointF(s.left(), s.center().y()), QPointF(s.right(), s.center().y()));
}

void plusCircle(QPainter& painter, const QRectF& box, const QColor& color) {
    const QRectF s = square(box);
    // The plus is inset by 22% of the side on every edge so it sits inside the ring drawn by
    // circle.
    circle(painter, s, color);
    plus(painter, s.adjusted(s.width() * 0.22, s.width() * 0.22, -s.width() * 0.22, -s.width() * 0.22),
         color);
}

void cursorArrowRays(QPainter& painter, const QRectF& box, const QColor& color) {
    const QRectF s = square(box);
    // at maps fractions of the square to points, so the arrow polygon and the rays are given once
    // in unit coordinates.
    const auto at = [&](double x, double y) {
        return QPointF(s.left() + x * s.width(), s.top() + y * s.height());
    };
    const QPointF tip = at(0.36, 0.34);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF{tip, at(0.36, 0.94), at(0.51, 0.80), at(0.61, 0.98), at(0.70, 0.94),
                                  at(0.60, 0.76), at(0.80, 0.76)});
    // Ray width never drops below 1.2, so rays stay visible on small icons. Each ray runs up,
    // up-left or left from the tip, from 10% to 28% of the side away.
    stroke(painter, color, std::max(1.2, s.width() * 0.08));
    for (const QPointF direction : {QPointF(0, -1), QPointF(-0.707, -0.707), QPointF(-1, 0)})
        painter.drawLine(tip + direction * s.width() * 0.10, tip + direction * s.width() * 0.28);
}

QIcon icon(Draw draw, const QColor& color, int size) {
    // The pixmap has twice the pixels and a device pixel ratio of 2, so the glyph is drawn in
    // `size` logical units and stays sharp on high-density screens. end() finishes painting before
    // the pixmap becomes the icon.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter, QRectF(0, 0, size, size), color);
    painter.end();
    return QIcon(pixmap);
}

} // namespace nimbral::Glyphs
