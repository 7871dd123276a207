/*
 * Drives a DrawingView through a BoundNote whose getter returns the fixture's stored note and
 * whose setter replaces it and counts writes, so each test checks both what was saved and how
 * often. Mouse, key and tablet events go to the canvas or to toolbar buttons found by symbol name.
 * Pixels come from the canvas rendered onto transparency, usually after waiting for its
 * finished-stroke layer to settle. The cases cover pen, highlighter and eraser, undo and redo,
 * clearing, PNG export, swatches, the grid, partial repaints, reloads and malformed strokes.
 */
#include "blocks/DrawingView.h"

#include "blocks/BlockButton.h"
#include "blocks/DrawingCanvas.h"
#include "blocks/InkSwatch.h"
#include "support/TestSettings.h"
#include "support/Wait.h"

#include <QPaintEvent>
#include <QPointingDevice>
#include <QSlider>
#include <QTabletEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

// Records the rectangles the canvas is asked to repaint.
class PaintWatch : public QObject {
public:
    // Every paint rectangle the canvas received since the list was last cleared, in canvas
    // coordinates.
    QList<QRect> rects;

protected:
    // Returning false lets each paint event go on to the canvas, so watching does not change what
    // is drawn.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) rects.append(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
};

class DrawingViewTest : public testing::Test {
protected:
    // The light look is set before the view is built, so the starting ink is the light look's
    // black. Waiting for exposure gives the canvas its real size before any test draws.
    void SetUp() override {
        settings.prefs.setAppearance(AppearanceMode::light);
        view = std::make_unique<DrawingView>(bound, &settings.prefs);
        view->resize(700, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    DrawingCanvas* canvas() const { return view->canvas(); }
    // Buttons are found by symbol name, for example "eraser" or "arrow.uturn.backward".
    void click(const char* symbol) {
        QTest::mouseClick(view->button(QString::fromLatin1(symbol)), Qt::LeftButton);
    }
    // Presses at the first point, moves through each later point and releases at the last, so a
    // two-point list is one press, one move and one release.
    void drag(const QList<QPoint>& points) {
        QTest::mousePress(canvas(), Qt::LeftButton, {}, points.first());
        for (qsizetype i = 1; i < points.size(); ++i)
            QTest::mouseMove(canvas(), points[i]);
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, points.last());
    }
    // What the canvas itself draws, over transparency rather than the window's background, once
    // its finished strokes' layer has caught up.
    QColor pixel(const QPoint& at) const { return paintOf(*view).pixelColor(at); }
    // Renders at once without waiting, so it can show a stroke that is still in progress or not
    // yet in the finished layer.
    static QImage paintNow(const DrawingView& drawing) {
        QImage image(drawing.canvas()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        drawing.canvas()->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value; a timeout records a failure and still renders.
    static QImage paintOf(const DrawingView& drawing) {
        EXPECT_TRUE(test::waitUntil([&] { return drawing.canvas()->strokesSettled(); }));
        return paintNow(drawing);
    }

    test::TestSettings settings;
    // Starts as an empty drawing note; the view reads it and writes it back only through bound.
    Note stored{NoteKind::drawing};
    // Counts setter calls, so tests can check that a stroke is saved exactly once and that a
    // missed eraser click saves nothing.
    int writes = 0;
    // The lambdas capture this, so the fixture must outlive the view; view is declared later and
    // is therefore destroyed first.
    BoundNote bound{[this] { return stored; },
                    [this](const Note& note) {
                        stored = note;
                        ++writes;
                    }};
    std::unique_ptr<DrawingView> view;
};

TEST_F(DrawingViewTest, penDragStoresTheRawPointsOnceWhenItEnds) {
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(20, 40));
    QTest::mouseMove(canvas(), QPoint(60, 40));
    // The repeated move to (60,40) is kept in the stored points, so points are saved raw, not
    // thinned or deduplicated.
    QTest::mouseMove(canvas(), QPoint(60, 40));
    QTest::mouseMove(canvas(), QPoint(120, 80));
    // Mid-drag the stroke exists only as canvas->current(); nothing has been written yet.
    EXPECT_TRUE(stored.strokes.isEmpty()); // still being drawn: neither saved nor committed
    ASSERT_TRUE(canvas()->current());
    EXPECT_EQ(writes, 0);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(120, 80));

    // Releasing the button is the single write that commits the stroke and clears current().
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(canvas()->current());
    ASSERT_EQ(stored.strokes.size(), 1);
    const Stroke stroke = stored.strokes.first();
    EXPECT_EQ(stroke.points, (QList<Point>{{20, 40}, {60, 40}, {60, 40}, {120, 80}}));
    EXPECT_EQ(stroke.color, (RGBA{0, 0, 0, 1})); // black ink in the light look
    EXPECT_EQ(stroke.width, 3.0);
    EXPECT_FALSE(stroke.highlighter);
    // Shown at once, before the finished strokes' layer has taken it.
    EXPECT_EQ(paintNow(*view).pixelColor(120, 80), QColor(Qt::black));
    // Drawn: on the straight first run and on the curve's end.
    EXPECT_EQ(pixel({40, 40}), QColor(Qt::black));
    EXPECT_EQ(pixel({120, 80}), QColor(Qt::black));
    // (40,60) lies 20 points below the first run, well outside a 3-wide line, so it stays
    // transparent.
    EXPECT_EQ(pixel({40, 60}).alpha(), 0);
}

TEST_F(DrawingViewTest, aClickWithoutMovementIsARoundDot) {
    // Slider value 100 gives a width of 10, as the stored width below confirms.
    view->widthSlider()->setValue(100); // 10 points
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_EQ(stored.strokes.size(), 1);
    EXPECT_EQ(stored.strokes.first().points, (QList<Point>{{100, 100}}));
    EXPECT_EQ(stored.strokes.first().width, 10.0);
    EXPECT_EQ(pixel({100, 100}), QColor(Qt::black));
    // (96,100) is 4 points from the dot's centre, inside its radius of 5; (100,108) is 8 away and
    // stays clear.
    EXPECT_EQ(pixel({96, 100}), QColor(Qt::black)); // as wide as the stroke
    EXPECT_EQ(pixel({100, 108}).alpha(), 0);
}

TEST_F(DrawingViewTest, highlighterAtFullWidthIsNinetySixWideAndTranslucent) {
    click("highlighter");
    EXPECT_TRUE(view->button(QStringLiteral("highlighter"))->isChecked());
    EXPECT_FALSE(view->button(QStringLiteral("pencil.tip"))->isChecked());
    // Key_End moves the width slider to its maximum, which the stored width shows is 96 for the
    // highlighter.
    QTest::keyClick(view->widthSlider(), Qt::Key_End);
    drag({{100, 150}, {300, 150}});
    ASSERT_EQ(stored.strokes.size(), 1);
    EXPECT_EQ(stored.strokes.first().width, 96.0);
    EXPECT_EQ(stored.strokes.first().color, (RGBA{0, 0, 0, 0.35}));
    EXPECT_TRUE(stored.strokes.first().highlighter);
    // (200,190) is 40 below the line, inside the half width of 48, so it shows the stored alpha of
    // 0.35.
    EXPECT_NEAR(pixel({200, 150 + 40}).alphaF(), 0.35, 0.01);
}

TEST_F(DrawingViewTest, eraserRemovesTheCrossedStrokeAndUndoTakesTheLastRemainingOne) {
    drag({{50, 40}, {250, 40}});
    drag({{50, 200}, {250, 200}});
    drag({{50, 300}, {250, 300}});
    // Copies are kept before erasing so the remaining strokes can be compared by value afterwards.
    const Stroke low = stored.strokes[1], bottom = stored.strokes[2];
    click("eraser");

    const int before = writes;
    // A click far from every stroke erases nothing and writes nothing.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(600, 300)); // away from every stroke
    EXPECT_EQ(writes, before);

    // Crossing the first stroke between its two stored points, 100 points from each: it stays.
    drag({{150, 10}, {150, 40}, {150, 70}});
    EXPECT_EQ(stored.strokes.size(), 3);
    // At x=245 the eraser is 5 points from the stored end point (250,40) and takes the stroke,
    // while at x=150 it did not.
    drag({{245, 10}, {245, 40}, {245, 70}});
    EXPECT_EQ(stored.strokes, (QList<Stroke>{low, bottom}));
    // Removing the stroke is a single write.
    EXPECT_EQ(writes, before + 1);
    EXPECT_EQ(pixel({150, 40}).alpha(), 0);
    // Erasing leaves nothing to redo.
    EXPECT_FALSE(view->button(QStringLiteral("arrow.uturn.forward"))->isEnabled());

    // Undo takes the last remaining stroke, bottom, rather than restoring the erased one; redo
    // then puts bottom back.
    click("arrow.uturn.backward");
    EXPECT_EQ(stored.strokes, QList<Stroke>{low});
    click("arrow.uturn.forward");
    EXPECT_EQ(stored.strokes, (QList<Stroke>{low, bottom}));
}

TEST_F(DrawingViewTest, clearThenRedoRestoresInOrderUntilANewStroke) {
    for (int y : {40, 120, 200})
        drag({{50, y}, {250, y}});
    const QList<Stroke> drawn = stored.strokes;
    click("trash");
    EXPECT_TRUE(stored.strokes.isEmpty());
    // After the clear there is no stroke left to undo, so the undo button is disabled and clicking
    // it does nothing.
    EXPECT_FALSE(view->button(QStringLiteral("arrow.uturn.backward"))->isEnabled());
    click("arrow.uturn.backward"); // disabled: nothing happens
    // The clear pushed all three strokes onto the redo stack, so each redo restores one, in the
    // order they were drawn.
    EXPECT_EQ(canvas()->redoStack().size(), 3);

    click("arrow.uturn.forward");
    EXPECT_EQ(stored.strokes, drawn.mid(0, 1));
    click("arrow.uturn.forward");
    click("arrow.uturn.forward");
    EXPECT_EQ(stored.strokes, drawn);
    EXPECT_FALSE(view->button(QStringLiteral("arrow.uturn.forward"))->isEnabled());

    click("trash");
    // A new stroke empties the redo stack, so the cleared strokes can no longer come back.
    drag({{300, 300}, {320, 320}});
    EXPECT_EQ(stored.strokes.size(), 1);
    EXPECT_TRUE(canvas()->redoStack().isEmpty());
    EXPECT_FALSE(view->button(QStringLiteral("arrow.uturn.forward"))->isEnabled());
}

TEST_F(DrawingViewTest, exportWritesTwiceTheCanvasWithTheStroke) {
    QTemporaryDir dir;
    QString proposed;
    const QString path = dir.filePath(QStringLiteral("out.png"));
    // choosePath replaces the file dialog: it receives the proposed file name and returns the path
    // to write, and an empty path writes nothing.
    view->choosePath = [&](const QString& name) {
        proposed = name;
        return path;
    };
    drag({{30, 30}, {130, 30}});
    const QSize canvasSize = canvas()->size();
    // This stroke is pressed and moved but released only after the export, so it must not appear
    // in the image.
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(30, 100)); // unfinished: not exported
    QTest::mouseMove(canvas(), QPoint(130, 100));
    view->exportPNG();
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(130, 100));

    EXPECT_EQ(proposed, QStringLiteral("Sketch.png"));
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), canvasSize * 2);
    // The image is at twice the canvas scale: (160,60) is canvas (80,30) on the finished stroke,
    // and (160,200) is canvas (80,100) on the unfinished one.
    EXPECT_EQ(image.pixelColor(160, 60), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(160, 200).alpha(), 0);
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0); // no grid in the export

    QFile::remove(path);
    view->choosePath = [](const QString&) { return QString(); };
    view->exportPNG();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DrawingViewTest, swatchesSwitchTheEraserToThePenButTheWellDoesNot) {
    // Eight swatches; index 0 is current at the start.
    ASSERT_EQ(view->swatches().size(), 8);
    EXPECT_TRUE(view->swatches()[0]->isCurrent()); // black, the light look's first ink
    click("eraser");
    // Choosing a swatch sets its ink and also switches the eraser back to the pen.
    QTest::mouseClick(view->swatches()[2], Qt::LeftButton);
    EXPECT_EQ(canvas()->tool, Tool::pen);
    EXPECT_TRUE(view->swatches()[2]->isCurrent());
    EXPECT_FALSE(view->swatches()[0]->isCurrent());

    click("eraser");
    // The colour well keeps the eraser, and a colour that matches no swatch leaves none marked
    // current.
    view->chooseColor(QColor(12, 34, 56));
    EXPECT_EQ(canvas()->tool, Tool::eraser);
    for (InkSwatch* swatch : view->swatches())
        EXPECT_FALSE(swatch->isCurrent());
}

TEST_F(DrawingViewTest, darkLookStartsWithWhiteInk) {
    // The appearance is changed before a second view is built on the same note; in the dark look
    // swatch 1 is the current one, holding white.
    settings.prefs.setAppearance(AppearanceMode::dark);
    DrawingView dark(bound, &settings.prefs);
    EXPECT_EQ(dark.canvas()->color, QColor(Qt::white));
    EXPECT_TRUE(dark.swatches()[1]->isCurrent());
}

TEST_F(DrawingViewTest, gridButtonTogglesTheNotesGrid) {
    EXPECT_TRUE(view->button(QStringLiteral("circle.grid.3x3"))->isChecked());
    // (24,24) falls on a grid dot, which is drawn by default.
    EXPECT_GT(pixel({24, 24}).alpha(), 0);
    click("circle.grid.3x3");
    // Toggling the grid writes showGrid into the note as well as changing the paint.
    EXPECT_FALSE(stored.showGrid);
    EXPECT_FALSE(view->button(QStringLiteral("circle.grid.3x3"))->isChecked());
    EXPECT_EQ(pixel({24, 24}).alpha(), 0);
    click("circle.grid.3x3");
    EXPECT_TRUE(stored.showGrid);
}

TEST_F(DrawingViewTest, aPointerMoveRepaintsOnlyAroundTheNewPiece) {
    // Eighteen full-width strokes, y = 20 to 360, fill the canvas, so any repaint beyond the new
    // piece would be caught.
    for (int y = 20; y < 380; y += 20)
        drag({{20, y}, {680, y}});
    ASSERT_TRUE(test::waitUntil([&] { return canvas()->strokesSettled(); }));
    // The rebuild count taken here shows whether finishing a stroke rebuilds the whole layer.
    const int rebuilds = canvas()->strokeLayerRebuilds();
    PaintWatch watch;
    canvas()->installEventFilter(&watch);

    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(canvas(), QPoint(110, 104));
    ASSERT_TRUE(test::waitUntil([&] { return !watch.rects.isEmpty(); }));
    // The first move's repaint is discarded, so only the second move, from (110,104) to (120,108),
    // is measured.
    watch.rects.clear();
    QTest::mouseMove(canvas(), QPoint(120, 108));
    ASSERT_TRUE(test::waitUntil([&] { return !watch.rects.isEmpty(); }));
    for (const QRect& rect : watch.rects)
        EXPECT_TRUE(QRect(90, 90, 40, 30).contains(rect))
            << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(120, 108));

    canvas()->removeEventFilter(&watch);
    // Finishing the stroke leaves the rebuild count unchanged.
    EXPECT_EQ(canvas()->strokeLayerRebuilds(), rebuilds); // finishing added one stroke to the layer
}

// Whatever changes, the canvas paints what a canvas made afresh for the note paints.
TEST_F(DrawingViewTest, theFinishedStrokesLayerFollowsEveryChange) {
    // Scribbles whose pieces cross the canvas, from a synced file.
    QList<Stroke> scribbles;
    for (int s = 0; s < 6; ++s) {
        // Six strokes of 40 points, with widths 2 to 7 and odd ones opaque, even ones at 0.35
        // alpha; the modulo folds points into 680 by 380, so for s=1 and p=1 the point is
        // (128,70), and successive points jump across the canvas.
        Stroke stroke{QUuid::createUuid(), {}, {0.2, 0.1 * s, 0.6, s % 2 ? 1.0 : 0.35}, 2.0 + s, false};
        for (int p = 0; p < 40; ++p)
            stroke.points.append({double((p * 97 + s * 31) % 680), double((p * 53 + s * 17) % 380)});
        scribbles.append(stroke);
    }
    // The steps run in order and build on one another: undo takes the highlighter stroke, redo
    // returns it, and the erase click lands where the first stroke begins.
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"a stroke",
         [&] {
             drag({{40, 60}, {200, 90}, {320, 60}});
         }},
        {"a highlighter stroke crossing it",
         [&] {
             click("highlighter");
             drag({{30, 80}, {400, 70}, {200, 75}});
             click("pencil.tip");
         }},
        {"undo", [&] { click("arrow.uturn.backward"); }},
        {"redo", [&] { click("arrow.uturn.forward"); }},
        {"erase",
         [&] {
             click("eraser");
             QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(40, 60));
             click("pencil.tip");
         }},
        {"scribbles synced in",
         [&] {
             // Adding strokes straight to the note and then reloading is how a synced change
             // arrives.
             stored.strokes += scribbles;
             view->reload();
         }},
        {"a stroke over them",
         [&] {
             drag({{10, 10}, {600, 350}});
         }},
        {"smaller", [&] { view->resize(500, 300); }},
        {"larger", [&] { view->resize(720, 460); }},
        {"dark look", [&] { settings.prefs.setAppearance(AppearanceMode::dark); }},
        {"clear", [&] { click("trash"); }},
    };
    for (const auto& step : steps) {
        step.apply();
        // The pending layout is processed first so that a resize step takes effect before
        // painting.
        QApplication::processEvents(); // lays the view out at its new size
        // Builds a new view of the given note at the live view's size and returns its settled
        // paint, for comparison.
        const auto freshPaint = [&](BoundNote note) {
            DrawingView fresh(std::move(note), &settings.prefs);
            fresh.resize(view->size());
            fresh.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&fresh));
            return paintOf(fresh);
        };
        const QImage painted = paintOf(*view);
        // After each step the live view must match a freshly built view of the same note pixel for
        // pixel.
        EXPECT_EQ(painted, freshPaint(bound)) << step.change;
        // The comparison sees the strokes: without them the paint is another.
        Note bare = stored;
        bare.strokes.clear();
        // Control check: without the strokes the paints may match only when there are no strokes,
        // for example after the clear, which shows the comparison can see strokes.
        EXPECT_EQ(painted == freshPaint({[bare] { return bare; }, [](const Note&) {}}),
                  stored.strokes.isEmpty())
            << step.change;
    }
}

TEST_F(DrawingViewTest, stylusDrawsAndItsEraserEndErases) {
    // Builds each tablet event with pressure 0.5; a move reports NoButton as the changed button
    // and carries the held buttons separately, and every event must be accepted.
    const auto send = [&](QEvent::Type type, const QPointingDevice* device, QPointF at,
                          Qt::MouseButtons buttons) {
        QTabletEvent event(type, device, at, canvas()->mapToGlobal(at), 0.5, 0, 0, 0, 0, 0, {},
                           type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton, buttons);
        QApplication::sendEvent(canvas(), &event);
        EXPECT_TRUE(event.isAccepted());
    };
    // Both devices share id 101 and differ only in pointer type; the Eraser type erases without
    // changing the chosen tool.
    QPointingDevice pen(QStringLiteral("pen"), 101, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen,
                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    QPointingDevice eraser(QStringLiteral("pen eraser"), 101, QInputDevice::DeviceType::Stylus,
                           QPointingDevice::PointerType::Eraser,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);

    send(QEvent::TabletPress, &pen, {40, 40}, Qt::LeftButton);
    send(QEvent::TabletMove, &pen, {80, 60}, Qt::LeftButton);
    send(QEvent::TabletRelease, &pen, {80, 60}, Qt::NoButton);
    ASSERT_EQ(stored.strokes.size(), 1);
    EXPECT_EQ(stored.strokes.first().points, (QList<Point>{{40, 40}, {80, 60}}));

    send(QEvent::TabletPress, &eraser, {300, 300}, Qt::LeftButton);
    // The eraser presses far from the stroke, then moves to (82,62), 2 points from the stroke's
    // end, and that removes it.
    send(QEvent::TabletMove, &eraser, {82, 62}, Qt::LeftButton);
    send(QEvent::TabletRelease, &eraser, {82, 62}, Qt::NoButton);
    EXPECT_TRUE(stored.strokes.isEmpty());
    // After the eraser end lifts, the tool is still the pen.
    EXPECT_EQ(canvas()->tool, Tool::pen);
}

TEST_F(DrawingViewTest, reloadKeepsTheStrokeInProgress) {
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas(), QPoint(60, 20));
    // A stroke from another device arrives in the middle of a drag.
    Stroke synced{QUuid::createUuid(), {{300, 300}, {400, 300}}, {1, 0, 0, 1}, 6, false};
    stored.strokes.append(synced);
    view->reload();
    // After the reload the synced red stroke is drawn while the drag continues.
    EXPECT_EQ(pixel({350, 300}), QColor(Qt::red));
    QTest::mouseMove(canvas(), QPoint(90, 20));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(90, 20));
    ASSERT_EQ(stored.strokes.size(), 2);
    EXPECT_EQ(stored.strokes.first(), synced);
    // The synced stroke stays first, and the drag is saved after it with all three of its points.
    EXPECT_EQ(stored.strokes.last().points.size(), 3);
}

TEST_F(DrawingViewTest, badStrokesFromAFileDrawAndEraseSafely) {
    const Stroke dot{QUuid::createUuid(), {{50, 50}}, {0, 0, 1, 1}, 8, false};
    // Points that are not a number, infinite or near the double limits.
    const Stroke wild{
        QUuid::createUuid(), {{NAN, 1}, {1e300, -1e300}, {INFINITY, 5}}, {0, 0, 0, 1}, 3, false};
    // The colour has a NaN channel and an alpha of 2, and the width is 1e15.
    const Stroke huge{QUuid::createUuid(), {{-1e9, 10}, {1e9, 10}}, {NAN, 0, 0, 2}, 1e15, false};
    const Stroke empty{QUuid::createUuid(), {}, {0, 0, 0, 1}, 3, false};
    stored.strokes = {dot, wild, huge, empty};
    view->reload();
    // The valid dot is still drawn beside the others.
    EXPECT_EQ(pixel({50, 50}), QColor(Qt::blue));

    QTemporaryDir dir;
    view->choosePath = [&](const QString&) { return dir.filePath(QStringLiteral("bad.png")); };
    view->exportPNG();
    // The export still writes a readable image.
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("bad.png"))).isNull());

    click("eraser");
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(52, 52));
    // The huge stroke's reach covers every point: it goes with the dot.
    EXPECT_EQ(stored.strokes, (QList<Stroke>{wild, empty}));
    click("arrow.uturn.backward");
    // Undo takes the last remaining stroke, the empty one, and leaves wild.
    EXPECT_EQ(stored.strokes, QList<Stroke>{wild});
}

} // namespace
} // namespace nimbral
