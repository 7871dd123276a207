#pragma once

#include "model/ContentRecords.h"

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace nimbral {

// Draws strokes smoothed from their raw points. Strokes from a synced file may hold anything:
// points that are not finite or lie far beyond any canvas are left out, widths and colours are
// brought into range, so no stored value can stall or break the painter.
namespace StrokeRenderer {

// Quadratic curves through the midpoints of the points, bending at each point; a lone point
// becomes a tiny segment that the round caps turn into a dot.
QPainterPath path(const QList<Point>& points);
QColor color(const RGBA& rgba);
QPen pen(const Stroke& stroke);
void draw(QPainter& painter, const Stroke& stroke);
// What drawing the points from `first` to the end touches, with the stroke's width around it.
QRectF bounds(const Stroke& stroke, qsizetype first = 0);
bool drawable(const Point& point);

} // namespace StrokeRenderer
} // namespace nimbral
