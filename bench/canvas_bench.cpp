/*
 * Times opening a drawing note until it paints, painting its strokes into an image, and the
 * repaint after one pointer move, each with an empty, a busy and a spread drawing; it also times a
 * wheel pan over a 1000-idea mind map against the same shapes painted straight with QPainter.
 * Strokes and ideas come from seeded generators and are built once in function-local statics, so
 * every benchmark sees the same data. Views get a note binding whose writes are dropped. A
 * PaintCounter event filter on the canvas counts paint events: the open benchmarks loop through
 * runUntil until the count moves, the pointer benchmarks check it, and the pan benchmarks report
 * it per iteration.
 */
#include "BenchSettings.h"
#include "LibraryGenerator.h"
#include "blocks/DrawingCanvas.h"
#include "blocks/DrawingView.h"
#include "blocks/MindMapCanvas.h"
#include "blocks/MindMapPainter.h"
#include "blocks/MindMapView.h"
#include "blocks/StrokeRenderer.h"
#include "model/MindMap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QWheelEvent>
#include <benchmark/benchmark.h>

using namespace nimbral;

namespace {

// Stroke coordinates are clamped to this size and images are painted at it; views are made 40 or
// 36 pixels taller than it.
constexpr QSize canvasSize(800, 600);

// Counts the paints a widget receives, to show that each timed step really repainted.
class PaintCounter : public QObject {
public:
    // Only ever grows, so callers compare it with an earlier reading or divide it by the iteration
    // count.
    int paints = 0;

protected:
    // Returning false lets the paint reach the widget; the filter only counts it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A bound note whose writes are dropped: finishing the timed strokes leaves the sketch as it was.
BoundNote fixedNote(const Note& note) {
    // The getter captures the note by value and returns that copy on every call, and the setter
    // ignores what it is given.
    return BoundNote{[note] { return note; }, [](const Note&) {}};
}

// With seed 7 the points and colours repeat on every run, though the ids from createUuid do not.
// Each stroke is a random walk from a random start: bounded(9.0) - 4 moves each coordinate by [-4,
// 5), so x = 400 with a draw of 6.2 becomes 402.2, clamped to the canvas.
QList<Stroke> scribbles(int strokes, int points) {
    QRandomGenerator random(7);
    QList<Stroke> out;
    for (int s = 0; s < strokes; ++s) {
        Stroke stroke{QUuid::createUuid(), {}, {random.bounded(1.0), random.bounded(1.0), 0.5, 1}, 3, false};
        double x = random.bounded(canvasSize.width()), y = random.bounded(canvasSize.height());
        for (int p = 0; p < points; ++p) {
            x = std::clamp(x + random.bounded(9.0) - 4, 0.0, double(canvasSize.width()));
            y = std::clamp(y + random.bounded(9.0) - 4, 0.0, double(canvasSize.height()));
            stroke.points.append({x, y});
        }
        out.append(stroke);
    }
    return out;
}

// A realistic busy drawing, and one of scribbles and shading whose pieces cross the whole canvas.
const QList<Stroke>& realisticDrawing() {
    // Built on first use: 500 strokes of 500 points, 250,000 points in all.
    static const QList<Stroke> strokes = scribbles(500, 500);
    return strokes;
}

const QList<Stroke>& spreadDrawing() {
    static const QList<Stroke> strokes = bench::spreadStrokes(29, 120);
    return strokes;
}

// Runs the event loop until `done` holds; a benchmark that waits longer than a minute failed.
template <class Condition> void runUntil(benchmark::State& state, Condition done) {
    // Starts before the first check, so the minute covers the whole wait.
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        // The error marks the benchmark as failed instead of hanging the run.
        if (waited.elapsed() > 60'000) return state.SkipWithError("the drawing was never painted");
        // Delivers the queued paint events, which is the only way the counter can move.
        QApplication::processEvents();
    }
}

// Opening a drawing note: from making its view to the canvas's first painted frame, or to the
// first frame that shows every stroke.
void openUntilPainted(benchmark::State& state, const QList<Stroke>& strokes, bool complete) {
    Note note(NoteKind::drawing);
    note.strokes = strokes;
    for (auto _ : state) {
        // Made inside the loop, so construction, show, the wait and destruction at the end of the
        // iteration are all timed.
        DrawingView view(fixedNote(note), &bench::settings().prefs);
        view.resize(canvasSize.width(), canvasSize.height() + 40);
        PaintCounter counter;
        view.canvas()->installEventFilter(&counter);
        view.show();
        // With `complete` false this stays 0 and the first paint ends the wait. Otherwise it
        // follows the count while strokes are unsettled: paints 1 and 2 before settling leave it
        // at 2, and only paint 3 ends the wait.
        int paintsBeforeSettled = 0;
        runUntil(state, [&] {
            if (complete && !view.canvas()->strokesSettled()) paintsBeforeSettled = counter.paints;
            return counter.paints > paintsBeforeSettled;
        });
    }
    state.counters["strokes"] = double(strokes.size());
}

void BM_DrawingOpen_FirstFrame_Empty(benchmark::State& state) {
    openUntilPainted(state, {}, false);
}

void BM_DrawingOpen_Complete_Empty(benchmark::State& state) {
    openUntilPainted(state, {}, true);
}

void BM_DrawingOpen_Complete_500Strokes(benchmark::State& state) {
    openUntilPainted(state, realisticDrawing(), true);
}

void BM_DrawingOpen_Complete_SpreadStrokes(benchmark::State& state) {
    openUntilPainted(state, spreadDrawing(), true);
}

void BM_DrawingOpen_FirstFrame_500Strokes(benchmark::State& state) {
    openUntilPainted(state, realisticDrawing(), false);
}

void BM_DrawingOpen_FirstFrame_SpreadStrokes(benchmark::State& state) {
    openUntilPainted(state, spreadDrawing(), false);
}

// The cost of painting the strokes once into an image of the canvas.
void paintOnce(benchmark::State& state, const QList<Stroke>& strokes) {
    for (auto _ : state) {
        // A new transparent image each iteration, so allocation and fill are timed along with the
        // strokes.
        QImage image(canvasSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Stroke& stroke : strokes)
            StrokeRenderer::draw(painter, stroke);
    }
    state.counters["strokes"] = double(strokes.size());
}

void BM_PaintIntoImage_500Strokes(benchmark::State& state) {
    paintOnce(state, realisticDrawing());
}

void BM_PaintIntoImage_SpreadStrokes(benchmark::State& state) {
    paintOnce(state, spreadDrawing());
}

// One pointer move of a stroke in progress (100 points long) and the repaint it causes.
void pointerMove(benchmark::State& state, const QList<Stroke>& committed) {
    // The view is set up once, untimed, and is shown before the loop starts.
    Note note(NoteKind::drawing);
    note.strokes = committed;
    DrawingView view(fixedNote(note), &bench::settings().prefs);
    view.resize(canvasSize.width(), canvasSize.height() + 40);
    view.show();
    QTest::qWaitForWindowExposed(&view);
    DrawingCanvas* canvas = view.canvas();
    PaintCounter counter;
    canvas->installEventFilter(&counter);
    int step = 0;
    for (auto _ : state) {
        // The press and 100 moves build the 100-point stroke in progress, and processEvents
        // flushes the repaints they queued, so `before` counts only paints that come after them.
        state.PauseTiming();
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
        for (int i = 0; i < 100; ++i)
            QTest::mouseMove(canvas, QPoint(100 + i * 3, 100 + (i % 7) * 4));
        QApplication::processEvents();
        const int before = counter.paints;
        state.ResumeTiming();

        // The last untimed move ends at (397, 104), since 99 % 7 is 1. This timed move goes from
        // there to (400, 130 + step % 5), so the y end point cycles through 130 to 134.
        QTest::mouseMove(canvas, QPoint(400, 130 + step++ % 5));
        QApplication::processEvents();

        state.PauseTiming();
        // A move that queued no paint would make the timing meaningless.
        if (counter.paints == before) state.SkipWithError("the move did not repaint");
        // Ending the stroke stays untimed, so each iteration starts a new stroke.
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(400, 130));
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["strokes"] = double(committed.size());
}

void BM_DrawingPointerMove_500Strokes(benchmark::State& state) {
    pointerMove(state, realisticDrawing());
}

void BM_DrawingPointerMove_SpreadStrokes(benchmark::State& state) {
    pointerMove(state, spreadDrawing());
}

// The baseline: the same move with nothing else on the canvas.
void BM_DrawingPointerMove_EmptyCanvas(benchmark::State& state) {
    pointerMove(state, {});
}

// Ideas added the way the user adds them, each under an idea picked at random, so edges run from
// parents to children placed beside them.
QList<MindNode> bigMap(int count) {
    // Seed 11 makes the same tree on every run. Labels number the node count before the add, so
    // the first child is "Idea 1".
    QRandomGenerator random(11);
    QList<MindNode> nodes = {centralIdea()};
    while (nodes.size() < count) {
        // Any existing idea can be picked, including one just added, so depth grows unevenly.
        const QUuid parent = nodes[random.bounded(int(nodes.size()))].id;
        MindMap::addChild(nodes, parent, QStringLiteral("Idea %1").arg(nodes.size()));
    }
    return nodes;
}

const QList<MindNode>& thousandNodes() {
    static const QList<MindNode> nodes = bigMap(1000);
    return nodes;
}

// A pan of 10 points by the wheel, until the map is repainted, at 40 %.
void BM_MindMapPan_1000Nodes(benchmark::State& state) {
    Note note(NoteKind::mindmap);
    note.nodes = thousandNodes();
    MindMapView view(fixedNote(note), &bench::settings().prefs);
    // The map view is made 36 pixels taller than the canvas.
    view.resize(canvasSize.width(), canvasSize.height() + 36);
    view.show();
    QTest::qWaitForWindowExposed(&view);
    MindMapCanvas* canvas = view.canvas();
    // Ten zoom-out steps, untimed, so many ideas are on screen at once; onScreen reports how many.
    for (int i = 0; i < 10; ++i)
        canvas->zoomOut();
    PaintCounter counter;
    canvas->installEventFilter(&counter);
    int step = 0;
    for (auto _ : state) {
        const QPointF at(400, 300);
        // Alternating +10 and -10 keeps the map swinging between two places instead of drifting
        // off the ideas. The pixel delta is 10 and the angle delta is 30.
        const QPoint delta(step++ % 2 ? -10 : 10, 0);
        QWheelEvent wheel(at, canvas->mapToGlobal(at), delta, delta * 3, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent handles the wheel synchronously; processEvents then delivers the paint it
        // queued.
        QApplication::sendEvent(canvas, &wheel);
        QApplication::processEvents();
    }
    // Divided by the iteration count, so 1000 pans with 1000 paints report 1 paint per pan.
    state.counters["paints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    const QRectF screen(canvas->rect());
    // Counted after the loop from the canvas's own node rectangles against its widget rectangle.
    state.counters["onScreen"] =
        double(std::count_if(thousandNodes().begin(), thousandNodes().end(), [&](const MindNode& node) {
            return canvas->nodeRect(node.id).intersects(screen);
        }));
}

// The baseline: the same rounded rectangles and curves painted straight with QPainter.
class PlainMap : public QWidget {
public:
    // Fields are filled before show and are only read while painting; `shift` moves the whole map.
    QList<QRectF> boxes;
    QList<std::pair<QPointF, QPointF>> edges;
    QPointF shift;

protected:
    // Each edge is a cubic curve whose two control points share the midpoint x. From (0,0) to
    // (100,50), m is 50 and the controls are (50,0) and (50,50), so the curve leaves and arrives
    // horizontally. Edges are drawn before boxes, so the boxes cover the line ends.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(shift);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 122, 255, 190), 1.5, Qt::SolidLine, Qt::RoundCap));
        for (const auto& [start, end] : edges) {
            const double m = (start.x() + end.x()) / 2;
            QPainterPath path(start);
            path.cubicTo(QPointF(m, start.y()), QPointF(m, end.y()), end);
            painter.drawPath(path);
        }
        painter.setPen(QPen(QColor(0, 122, 255, 216), 1.2));
        painter.setBrush(QColor(0, 122, 255, 56));
        for (const QRectF& box : boxes)
            painter.drawRoundedRect(box, 4.8, 4.8);
    }
};

void BM_MindMapPan_PlainQPainter(benchmark::State& state) {
    // Used only to measure node rectangles at scale 0.4, so the boxes match the mind map's layout
    // at that scale.
    MindMapPainter measure;
    MindMapPainter::Frame frame{QSizeF(canvasSize), {}, {}, {}};
    frame.viewport.scale = 0.4;
    PlainMap plain;
    QHash<QUuid, QPointF> centres;
    for (const MindNode& node : thousandNodes()) {
        plain.boxes.append(measure.nodeRect(node, frame));
        centres.insert(node.id, plain.boxes.last().center());
    }
    for (const MindNode& node : thousandNodes())
        if (node.parent) plain.edges.append({centres.value(*node.parent), centres.value(node.id)});
    plain.resize(canvasSize);
    plain.show();
    QTest::qWaitForWindowExposed(&plain);
    PaintCounter counter;
    plain.installEventFilter(&counter);
    int step = 0;
    for (auto _ : state) {
        // The shift alternates between 10 and 0, mirroring the wheel pan.
        plain.shift.rx() += step++ % 2 ? -10 : 10;
        // update only schedules the paint; processEvents delivers it inside the timed step.
        plain.update();
        QApplication::processEvents();
    }
    state.counters["paints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}

} // namespace

// Opening and image painting are reported in milliseconds; pointer moves and pans in microseconds.
BENCHMARK(BM_DrawingOpen_FirstFrame_Empty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingOpen_FirstFrame_500Strokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingOpen_FirstFrame_SpreadStrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingOpen_Complete_Empty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingOpen_Complete_500Strokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingOpen_Complete_SpreadStrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintIntoImage_500Strokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintIntoImage_SpreadStrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingPointerMove_500Strokes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawingPointerMove_SpreadStrokes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawingPointerMove_EmptyCanvas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MindMapPan_1000Nodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MindMapPan_PlainQPainter)->Unit(benchmark::kMicrosecond);
