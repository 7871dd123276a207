/*
 * Checks the drawing block's pure helpers and its stroke rendering. StrokeRenderer::path smooths
 * points into quadratic pieces through midpoints, and Sketch::erase removes strokes near a point.
 * clear, undo and redo move strokes between the drawn list and a redo list. startStroke, gridDots,
 * exportFileName and render turn tool settings, canvas sizes and titles into strokes, dots, file
 * names and images. NaN, infinite and huge values are fed throughout to show they are dropped or
 * clamped, not drawn.
 */
#include "blocks/Sketch.h"

#include "blocks/StrokeRenderer.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

// Builds an opaque black pen stroke with a fresh id; the default width of 4 gives the eraser a
// reach of 4 / 2 + 8 = 10.
Stroke stroke(QList<Point> points, double width = 4) {
    return Stroke{QUuid::createUuid(), std::move(points), RGBA{0, 0, 0, 1}, width, false};
}

struct Element {
    QPainterPath::ElementType type;
    double x, y;
};

std::vector<Element> elements(const QPainterPath& path) {
    std::vector<Element> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        out.push_back({e.type, e.x, e.y});
    }
    return out;
}

struct PathCase {
    const char* name;
    QList<Point> points;
    std::vector<Element> expected;
};

class SmoothedPath : public testing::TestWithParam<PathCase> {};

// Quadratic pieces reach the path as cubic elements: the curve-to element carries the first
// control point and two data elements follow (second control point, end point).
TEST_P(SmoothedPath, bendsThroughMidpoints) {
    const PathCase& c = GetParam();
    const std::vector<Element> got = elements(StrokeRenderer::path(c.points));
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, c.expected[i].type) << c.name << " element " << i;
        EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-9) << c.name << " element " << i;
        EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-9) << c.name << " element " << i;
    }
}

using E = QPainterPath::ElementType;
// A piece from a to b with control q becomes a cubic with controls a + 2/3(q - a) and b + 2/3(q -
// b). From (0, 0) with control (0, 0) to (5, 0), this gives (0, 0) and (5/3, 0). A straight line
// reaches the last point. A lone point becomes a 0.1 step in x and y, and NaN, infinite and 1e300
// coordinates are dropped before smoothing.
INSTANTIATE_TEST_SUITE_P(
    StrokeRenderer, SmoothedPath,
    testing::Values(PathCase{"no points", {}, {}},
                    PathCase{"one point is a dot",
                             {{10, 20}},
                             {{E::MoveToElement, 10, 20}, {E::LineToElement, 10.1, 20.1}}},
                    PathCase{"two points run straight",
                             {{0, 0}, {10, 0}},
                             {{E::MoveToElement, 0, 0},
                              // a quadratic from p0 through control p0 to the midpoint is a straight run
                              {E::CurveToElement, 0, 0},
                              {E::CurveToDataElement, 5.0 / 3, 0},
                              {E::CurveToDataElement, 5, 0},
                              {E::LineToElement, 10, 0}}},
                    PathCase{"three points bend at the middle one",
                             {{0, 0}, {10, 0}, {10, 10}},
                             {{E::MoveToElement, 0, 0},
                              {E::CurveToElement, 0, 0},
                              {E::CurveToDataElement, 5.0 / 3, 0},
                              {E::CurveToDataElement, 5, 0},
                              // from (5, 0) bending at (10, 0) to (10, 5): cubic controls 2/3 toward (10, 0)
                              {E::CurveToElement, 5 + 2 * 5.0 / 3, 0},
                              {E::CurveToDataElement, 10, 5.0 / 3},
                              {E::CurveToDataElement, 10, 5},
                              {E::LineToElement, 10, 10}}},
                    PathCase{"points nobody can draw are left out",
                             {{NAN, 0}, {5, 5}, {1e300, 1}, {INFINITY, -INFINITY}},
                             {{E::MoveToElement, 5, 5}, {E::LineToElement, 5.1, 5.1}}}));

struct EraseCase {
    const char* name;
    QList<Point> points;
    double width;
    QPointF at;
    bool removed;
};

class Eraser : public testing::TestWithParam<EraseCase> {};

// The reach is width / 2 + 8, and a point must be strictly closer than that. A 4-wide stroke at
// exactly 10 stays, and a 96-wide highlighter reaches 56, so it takes a point 55 away. Only
// sampled points count, so the middle of a 100 gap stays. The equal neighbours at (500, 500) check
// that only the middle stroke goes.
TEST_P(Eraser, removesAStrokeWithAPointWithinHalfItsWidthPlusEight) {
    const EraseCase& c = GetParam();
    const Stroke keep = stroke({{500, 500}});
    QList<Stroke> strokes = {keep, stroke(c.points, c.width), keep};
    EXPECT_EQ(Sketch::erase(strokes, c.at), c.removed) << c.name;
    EXPECT_EQ(strokes.size(), c.removed ? 2 : 3) << c.name;
    EXPECT_EQ(strokes.first(), keep) << c.name;
    EXPECT_EQ(strokes.last(), keep) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sketch, Eraser,
    testing::Values(
        EraseCase{"exactly 10 from a 4-wide stroke stays", {{0, 0}}, 4, {10, 0}, false},
        EraseCase{"9.99 away goes", {{0, 0}}, 4, {9.99, 0}, true},
        EraseCase{"between two far points of a fast stroke stays", {{0, 0}, {100, 0}}, 4, {50, 0}, false},
        EraseCase{"a wide highlighter reaches farther", {{0, 0}}, 96, {55, 0}, true},
        EraseCase{"a point that is not a number is never hit", {{NAN, NAN}}, 4, {0, 0}, false}));

TEST(Sketch, erasingNothingReportsNoChange) {
    QList<Stroke> none;
    EXPECT_FALSE(Sketch::erase(none, {0, 0}));
}

TEST(Sketch, clearThenRedoBringsStrokesBackOldestFirst) {
    const Stroke a = stroke({{1, 1}}), b = stroke({{2, 2}}), c = stroke({{3, 3}});
    QList<Stroke> strokes = {a, b, c};
    QList<Stroke> redo = {stroke({{9, 9}})};

    // Clearing moves the strokes onto the redo list in reverse order, c, b, a, and replaces what
    // the list held, so the (9, 9) stroke is gone.
    Sketch::clear(strokes, redo);
    EXPECT_TRUE(strokes.isEmpty());
    EXPECT_EQ(redo, (QList<Stroke>{c, b, a}));

    Sketch::undo(strokes, redo); // nothing left to undo
    EXPECT_EQ(redo.size(), 3);

    // Redo takes from the end of the list, which after a clear is the oldest stroke, so the
    // drawing returns in its first order; an empty list makes redo do nothing.
    Sketch::redo(strokes, redo);
    EXPECT_EQ(strokes, QList<Stroke>{a});
    Sketch::redo(strokes, redo);
    EXPECT_EQ(strokes, (QList<Stroke>{a, b}));
    Sketch::redo(strokes, redo);
    EXPECT_EQ(strokes, (QList<Stroke>{a, b, c}));
    Sketch::redo(strokes, redo);
    EXPECT_EQ(strokes.size(), 3);

    QList<Stroke> empty;
    QList<Stroke> kept = {a};
    // Clearing an empty drawing leaves the redo list alone instead of emptying it.
    Sketch::clear(empty, kept);
    EXPECT_EQ(kept, QList<Stroke>{a});
}

TEST(Sketch, newStrokesTakeTheToolsWidthAndOpacity) {
    const QColor red(255, 0, 0);
    const Stroke pen = *Sketch::startStroke(Tool::pen, red, 3, {4, 5});
    EXPECT_EQ(pen.width, 3);
    EXPECT_EQ(pen.color, (RGBA{1, 0, 0, 1}));
    EXPECT_FALSE(pen.highlighter);
    EXPECT_EQ(pen.points, (QList<Point>{{4, 5}}));

    // The highlighter quadruples the tool width, 24 to 96, and sets alpha to 0.35 whatever alpha
    // the colour had.
    const Stroke marker = *Sketch::startStroke(Tool::highlighter, QColor(255, 0, 0, 10), 24, {0, 0});
    EXPECT_EQ(marker.width, 96);
    EXPECT_EQ(marker.color, (RGBA{1, 0, 0, 0.35}));
    EXPECT_TRUE(marker.highlighter);

    EXPECT_FALSE(Sketch::startStroke(Tool::eraser, red, 3, {0, 0}));
    EXPECT_EQ(Sketch::rgba(QColor(), 1), (RGBA{0, 0, 0, 1}));
}

TEST(Sketch, gridDotsStayOffTheEdges) {
    // These sizes fit dots at multiples of 24 strictly inside the canvas. 48 gives only 24, and 24
    // gives none. 100 by 49 gives x = 24, 48, 72, 96 and y = 24, 48.
    EXPECT_EQ(Sketch::gridDots({48, 48}), QList<QPointF>{QPointF(24, 24)});
    EXPECT_TRUE(Sketch::gridDots({24, 24}).isEmpty());
    EXPECT_EQ(Sketch::gridDots({100, 49}).size(), 4 * 2);
}

TEST(Sketch, exportFileNames) {
    // Spaces and tabs around the title are trimmed, a slash becomes a dash, and a blank or null
    // title falls back to Note.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("  a/b  "), QStringLiteral("a-b.png")},
        {QStringLiteral("   "), QStringLiteral("Note.png")},
        {QString(), QStringLiteral("Note.png")},
        {QStringLiteral("\tSketch\t"), QStringLiteral("Sketch.png")},
        {QStringLiteral("two\n"), QStringLiteral("two\n.png")}, // line breaks are not trimmed
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(Sketch::exportFileName(title), name) << title.toStdString();
}

TEST(Sketch, renderIsTwiceTheCanvasAndTransparentWhereNothingIsDrawn) {
    const QImage empty = Sketch::render({}, {30, 20});
    EXPECT_EQ(empty.size(), QSize(60, 40));
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_EQ(qAlpha(empty.pixel(x, y)), 0);

    Stroke line = stroke({{5, 10}, {25, 10}}, 4);
    line.color = {0, 0, 1, 1};
    const QImage drawn = Sketch::render({line}, {30, 20});
    // At twice the size, the map point (15, 10) on the line is pixel (30, 20); pixel (30, 2) is
    // map y = 1, outside the line's half width of 2.
    EXPECT_EQ(drawn.pixelColor(30, 20), QColor(0, 0, 255));
    EXPECT_EQ(qAlpha(drawn.pixel(30, 2)), 0);
}

TEST(StrokeRenderer, badStrokesDrawWithoutHarm) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Stroke wild = stroke({{NAN, 1}, {1e300, -1e300}, {INFINITY, 0}}, 4);
    Stroke huge = stroke({{10, 10}, {20, 20}}, 1e12);
    // NaN and out-of-range channels are clamped into 0 to 1, so this colour draws as pure green.
    huge.color = {NAN, 2, -1, 1};
    Stroke noWidth = stroke({{10, 10}}, NAN);
    for (const Stroke& s : {wild, huge, noWidth, stroke({})})
        StrokeRenderer::draw(painter, s);
    painter.end();
    // The huge stroke is drawn as the widest allowed, in range colours: it covers the image.
    EXPECT_EQ(image.pixelColor(0, 63), QColor(0, 255, 0));
    // A stroke whose every point is dropped has a null bounding rectangle.
    EXPECT_TRUE(StrokeRenderer::bounds(wild).isNull());
}

} // namespace
} // namespace nimbral
