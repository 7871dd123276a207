/*
 * Checks the mind-map viewport's zoom limits and its mapping between map and screen points, and
 * the painter's edge curve and width. The viewport's first value is a screen-pixel shift applied
 * after scaling. A map point therefore lands at the canvas centre, plus that shift, plus the point
 * times the scale. zoomAround and fit change both values, so later screenPoint and mapPoint calls
 * stay inverse to each other.
 */
#include "blocks/MindMapViewport.h"

#include "blocks/MindMapPainter.h"

#include <gtest/gtest.h>

namespace nimbral {
namespace {

TEST(MindMapViewport, zoomStepsStopAtTheLimits) {
    MindMapViewport view;
    for (int i = 0; i < 10; ++i)
        view.zoomOut();
    EXPECT_DOUBLE_EQ(view.scale, 0.4);
    EXPECT_EQ(view.zoomText(), QStringLiteral("40%"));
    for (int i = 0; i < 20; ++i)
        view.zoomIn();
    EXPECT_DOUBLE_EQ(view.scale, 2.5);
    EXPECT_EQ(view.zoomText(), QStringLiteral("250%"));

    // Each pair is an asked pinch scale and the scale it clamps to; a NaN scale falls back to 1.0
    // rather than to either limit.
    const std::vector<std::pair<double, double>> pinches = {{0.1, 0.4}, {1.7, 1.7}, {9.0, 2.5}, {NAN, 1.0}};
    for (const auto& [asked, got] : pinches)
        EXPECT_DOUBLE_EQ(MindMapViewport::clampedScale(asked), got);
}

TEST(MindMapViewport, screenAndMapPointsAreInverse) {
    MindMapViewport view{{30, -10}, 2.0};
    const QSizeF canvas(400, 300);
    // The canvas centre (200, 150) plus the shift (30, -10) gives (230, 140); (10, 5) scaled by 2
    // adds (20, 10) and reaches (250, 150).
    EXPECT_EQ(view.screenPoint({0, 0}, canvas), QPointF(230, 140));
    EXPECT_EQ(view.screenPoint({10, 5}, canvas), QPointF(250, 150));
    EXPECT_EQ(view.mapPoint({250, 150}, canvas), QPointF(10, 5));
}

TEST(MindMapViewport, zoomAroundKeepsThePointUnderThePointer) {
    MindMapViewport view{{12, 7}, 1.0};
    const QSizeF canvas(400, 300);
    const QPointF pointer(320, 40);
    const QPointF under = view.mapPoint(pointer, canvas);
    view.zoomAround(pointer, canvas, 1.8);
    EXPECT_DOUBLE_EQ(view.scale, 1.8);
    EXPECT_NEAR(view.screenPoint(under, canvas).x(), pointer.x(), 1e-9);
    EXPECT_NEAR(view.screenPoint(under, canvas).y(), pointer.y(), 1e-9);
}

TEST(MindMapViewport, fitShowsTheWholeMapCentred) {
    MindMapViewport view{{300, 300}, 2.0};
    const QSizeF canvas(400, 300);
    view.fit(QRectF(-400, -100, 1000, 200), canvas, 20);
    EXPECT_DOUBLE_EQ(view.scale, 0.4); // 360 / 1000 would be smaller than the limit
    // The map's centre is x = -400 + 1000 / 2 = 100, y = 0, so fitting moves that point to the
    // canvas centre.
    EXPECT_EQ(view.screenPoint({100, 0}, canvas), QPointF(200, 150));

    view.fit(QRectF(-50, -20, 100, 40), canvas, 20);
    EXPECT_DOUBLE_EQ(view.scale, 1.0); // a small map is not blown up
}

TEST(MindMapPainter, edgeIsACubicBetweenTheCentresWithControlsAtTheMeanX) {
    const QPainterPath edge = MindMapPainter::edgePath({0, 0}, {100, 50});
    ASSERT_EQ(edge.elementCount(), 4);
    EXPECT_EQ(QPointF(edge.elementAt(1)), QPointF(50, 0));
    EXPECT_EQ(QPointF(edge.elementAt(2)), QPointF(50, 50));
    EXPECT_EQ(QPointF(edge.elementAt(3)), QPointF(100, 50));
    EXPECT_DOUBLE_EQ(MindMapPainter::edgeWidth(1.0), 2.5);
    EXPECT_DOUBLE_EQ(MindMapPainter::edgeWidth(0.4), 1.5);
}

} // namespace
} // namespace nimbral
