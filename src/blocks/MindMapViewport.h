#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace nimbral {

// Where the map stands on the canvas: the offset of its origin from the canvas centre and the zoom.
struct MindMapViewport {
    static constexpr double minScale = 0.4;
    static constexpr double maxScale = 2.5;
    static constexpr double zoomStep = 0.15;

    QPointF pan;
    double scale = 1.0;

    static double clampedScale(double scale);

    QPointF center(const QSizeF& canvas) const;
    QPointF screenPoint(const QPointF& mapPoint, const QSizeF& canvas) const;
    QPointF mapPoint(const QPointF& screenPoint, const QSizeF& canvas) const;

    void zoomIn();
    void zoomOut();
    // Zooms to `newScale` (clamped) keeping the map point under `anchor` where it is on screen.
    void zoomAround(const QPointF& anchor, const QSizeF& canvas, double newScale);
    // The largest zoom (at most 100 %) that shows `mapBounds` whole with a margin, centred.
    void fit(const QRectF& mapBounds, const QSizeF& canvas, double margin);
    // The zoom as the toolbar shows it: the percentage without its fraction.
    QString zoomText() const;
};

} // namespace nimbral
