#include "blocks/StrokeRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace nimbral::StrokeRenderer {
namespace {

constexpr double coordinateLimit = 1e5;
constexpr double widthLimit = 1000;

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

QPainterPath path(const QList<Point>& raw) {
    QList<QPointF> points;
    points.reserve(raw.size());
    for (const Point& point : raw)
        if (drawable(point)) points.append(QPointF(point.x, point.y));
    QPainterPath path;
    if (points.isEmpty()) return path;
    path.moveTo(points.first());
    if (points.size() == 1) {
        path.lineTo(points.first() + QPointF(0.1, 0.1));
        return path;
    }
    for (qsizetype i = 1; i < points.size(); ++i)
        path.quadTo(points[i - 1], midpoint(points[i - 1], points[i]));
    path.lineTo(points.last());
    return path;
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
    painter.strokePath(path(stroke.points), pen(stroke));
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
