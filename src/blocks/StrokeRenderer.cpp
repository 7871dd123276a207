#include "blocks/StrokeRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace nimbral::StrokeRenderer {
namespace {

constexpr double coordinateLimit = 1e5;
constexpr double widthLimit = 1000;
// An opaque stroke is stroked in pieces about this long: the painter's cost for one path grows
// with how often the path crosses itself, and scribbling or shading crosses everywhere. Round caps
// where two pieces meet cover exactly what the round join would.
constexpr double pieceLength = 128;

QPointF midpoint(const QPointF& a, const QPointF& b) {
    return (a + b) / 2;
}

double unit(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

double drawnWidth(double width) {
    return std::isfinite(width) ? std::clamp(width, 0.0, widthLimit) : 0.0;
}

} // namespace

bool drawable(const Point& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::abs(point.x) < coordinateLimit &&
           std::abs(point.y) < coordinateLimit;
}

namespace {

// The smoothed path, cut where the length of its control polygon since the last cut passes `limit`.
QList<QPainterPath> pieces(const QList<Point>& raw, double limit) {
    QList<QPointF> points;
    points.reserve(raw.size());
    for (const Point& point : raw)
        if (drawable(point)) points.append(QPointF(point.x, point.y));
    if (points.isEmpty()) return {QPainterPath()};
    QPainterPath piece(points.first());
    if (points.size() == 1) {
        piece.lineTo(points.first() + QPointF(0.1, 0.1));
        return {piece};
    }
    QList<QPainterPath> cut;
    QPointF from = points.first();
    double length = 0;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF& bend = points[i - 1];
        const QPointF to = midpoint(bend, points[i]);
        piece.quadTo(bend, to);
        length += QLineF(from, bend).length() + QLineF(bend, to).length();
        from = to;
        if (length > limit) {
            cut.append(piece);
            piece = QPainterPath(to);
            length = 0;
        }
    }
    piece.lineTo(points.last());
    cut.append(piece);
    return cut;
}

} // namespace

QPainterPath path(const QList<Point>& raw) {
    return pieces(raw, std::numeric_limits<double>::infinity()).first();
}

QColor color(const RGBA& rgba) {
    return QColor::fromRgbF(float(unit(rgba.r)), float(unit(rgba.g)), float(unit(rgba.b)),
                            float(unit(rgba.a)));
}

QPen pen(const Stroke& stroke) {
    QPen pen(color(stroke.color), drawnWidth(stroke.width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    return pen;
}

void draw(QPainter& painter, const Stroke& stroke) {
    if (drawnWidth(stroke.width) <= 0) return;
    const QPen strokePen = pen(stroke);
    // A translucent stroke is stroked whole, so that it does not build up where it crosses itself.
    const double limit =
        strokePen.color().alpha() == 255 ? pieceLength : std::numeric_limits<double>::infinity();
    for (const QPainterPath& piece : pieces(stroke.points, limit))
        painter.strokePath(piece, strokePen);
}

QRectF bounds(const Stroke& stroke, qsizetype first) {
    QRectF area;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < stroke.points.size(); ++i) {
        const Point& point = stroke.points[i];
        if (drawable(point)) area |= QRectF(point.x, point.y, 0.1, 0.1);
    }
    const double reach = drawnWidth(stroke.width) / 2 + 2;
    return area.isNull() ? area : area.adjusted(-reach, -reach, reach, reach);
}

} // namespace nimbral::StrokeRenderer
