/*
 * Converts between map and screen points for a viewport that puts the map origin at the canvas
 * centre plus pan, scaled by the zoom. The zoom methods stop the scale at 0.4 and 2.5.
 */
#include "blocks/MindMapViewport.h"

#include <algorithm>
#include <cmath>

namespace nimbral {

double MindMapViewport::clampedScale(double value) {
    // NaN or infinity would spoil every later conversion, so it falls back to 100 %.
    if (!std::isfinite(value)) return 1.0;
    return std::clamp(value, minScale, maxScale);
}

QPointF MindMapViewport::center(const QSizeF& canvas) const {
    return QPointF(canvas.width() / 2, canvas.height() / 2) + pan;
}

QPointF MindMapViewport::screenPoint(const QPointF& map, const QSizeF& canvas) const {
    return center(canvas) + map * scale;
}

QPointF MindMapViewport::mapPoint(const QPointF& screen, const QSizeF& canvas) const {
    return (screen - center(canvas)) / scale;
}

void MindMapViewport::zoomIn() {
    scale = std::min(scale + zoomStep, maxScale);
}

void MindMapViewport::zoomOut() {
    scale = std::max(scale - zoomStep, minScale);
}

void MindMapViewport::zoomAround(const QPointF& anchor, const QSizeF& canvas, double newScale) {
    // The map point under the anchor is taken before the scale changes, then pan moves by however
    // far that point shifted. Example: anchor 100 right of centre at scale 1; at scale 2 it lands
    // 200 right, so pan gains -100.
    const QPointF fixed = mapPoint(anchor, canvas);
    scale = clampedScale(newScale);
    pan += anchor - screenPoint(fixed, canvas);
}

void MindMapViewport::fit(const QRectF& mapBounds, const QSizeF& canvas, double margin) {
    const QSizeF room(canvas.width() - 2 * margin, canvas.height() - 2 * margin);
    if (room.isEmpty() || mapBounds.isEmpty()) return;
    // Capping at 1.0 keeps a small map from being blown up beyond 100 %.
    scale =
        clampedScale(std::min({room.width() / mapBounds.width(), room.height() / mapBounds.height(), 1.0}));
    // Puts the centre of the bounds on the canvas centre, since screen = centre + pan + map ×
    // scale.
    pan = -mapBounds.center() * scale;
}

QString MindMapViewport::zoomText() const {
    // The cast truncates, so 0.999 shows as 99%.
    return QString::number(qint64(scale * 100)) + QLatin1Char('%');
}

} // namespace nimbral
