/*
 * Edits a drawing's stroke list in place. Undo and redo move whole strokes between the list and a
 * redo stack. The strokes can also become a dot grid, an image drawn at twice the canvas size
 * through StrokeRenderer, or PNG bytes.
 */
#include "blocks/Sketch.h"

#include "blocks/StrokeRenderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <cmath>

namespace nimbral::Sketch {
namespace {

constexpr double gridStep = 24;
// A canvas measured from a bad size must not ask for an image that cannot be made.
constexpr double largestExport = 8192;

bool isSpaceOrTab(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

RGBA rgba(const QColor& color, double alpha) {
    // An invalid colour becomes black; toRgb gives 0–1 components whatever spec the colour was
    // made in.
    const QColor srgb = color.isValid() ? color.toRgb() : QColor(Qt::black);
    return {srgb.redF(), srgb.greenF(), srgb.blueF(), alpha};
}

std::optional<Stroke> startStroke(Tool tool, const QColor& color, double width, const QPointF& at) {
    // The eraser adds no stroke; strokes are removed through erase() instead.
    if (tool == Tool::eraser) return std::nullopt;
    const bool highlighter = tool == Tool::highlighter;
    Stroke stroke;
    stroke.id = QUuid::createUuid();
    stroke.points = {Point{at.x(), at.y()}};
    // A highlighter is translucent at 0.35 alpha and four times as wide, so width 3 gives 12.
    stroke.color = rgba(color, highlighter ? 0.35 : 1.0);
    stroke.width = highlighter ? width * 4 : width;
    stroke.highlighter = highlighter;
    return stroke;
}

bool erase(QList<Stroke>& strokes, const QPointF& at) {
    const qsizetype removed = strokes.removeIf([&](const Stroke& stroke) {
        // Width 4 gives a radius of 10, so a point 9 away hits. Only stored points are tested, not
        // the path between them.
        const double radius = stroke.width * 0.5 + 8;
        return std::any_of(stroke.points.begin(), stroke.points.end(), [&](const Point& point) {
            return std::hypot(point.x - at.x(), point.y - at.y()) < radius;
        });
    });
    return removed > 0;
}

void undo(QList<Stroke>& strokes, QList<Stroke>& redoStack) {
    // Undo takes the newest stroke onto the redo stack, so repeated redos restore strokes in the
    // reverse order of their undos.
    if (!strokes.isEmpty()) redoStack.append(strokes.takeLast());
}

void redo(QList<Stroke>& strokes, QList<Stroke>& redoStack) {
    if (!redoStack.isEmpty()) strokes.append(redoStack.takeLast());
}

void clear(QList<Stroke>& strokes, QList<Stroke>& redoStack) {
    if (strokes.isEmpty()) return;
    // The stack is filled reversed so that redo's takeLast brings back the first stroke first:
    // A,B,C become the stack C,B,A, and three redos rebuild A,B,C. Whatever the stack held before
    // is replaced.
    redoStack = QList<Stroke>(strokes.crbegin(), strokes.crend());
    strokes.clear();
}

QList<QPointF> gridDots(const QSizeF& canvas) {
    QList<QPointF> dots;
    // Starting one step in and using < keeps dots off every edge; a canvas 50 wide gets dots at x
    // 24 and 48.
    for (double y = gridStep; y < canvas.height(); y += gridStep)
        for (double x = gridStep; x < canvas.width(); x += gridStep)
            dots.append(QPointF(x, y));
    return dots;
}

QImage render(const QList<Stroke>& strokes, const QSizeF& canvas) {
    // Each side is clamped to 0–8192 points and doubled, so at most 16384 pixels; a zero or
    // negative size gives a null image, which is returned as it is.
    const QSize pixels(int(std::ceil(std::clamp(canvas.width(), 0.0, largestExport) * 2)),
                       int(std::ceil(std::clamp(canvas.height(), 0.0, largestExport) * 2)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The doubled scale lets strokes keep point coordinates while filling the doubled pixels.
    painter.scale(2, 2);
    for (const Stroke& stroke : strokes)
        StrokeRenderer::draw(painter, stroke);
    return image;
}

QByteArray png(const QList<Stroke>& strokes) {
    // Starting at 1×1 keeps an empty list from asking for an empty image; each point then widens
    // the canvas to its position plus the stroke's full width.
    QSizeF canvas(1, 1);
    for (const Stroke& stroke : strokes)
        for (const Point& point : stroke.points)
            canvas = canvas.expandedTo({point.x + stroke.width, point.y + stroke.width});
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // When the image cannot be made, save fails and the bytes stay empty.
    render(strokes, canvas).save(&buffer, "PNG");
    return bytes;
}

QString exportFileName(const QString& title) {
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    qsizetype start = 0, end = name.size();
    // Only spaces and tabs are trimmed, so other whitespace such as a newline stays: "  a/b\t"
    // becomes "a-b.png".
    while (start < end && isSpaceOrTab(name[start]))
        ++start;
    while (end > start && isSpaceOrTab(name[end - 1]))
        --end;
    name = name.mid(start, end - start);
    // A title that is empty, or nothing but spaces and tabs, gives the translated "Note".
    return (name.isEmpty() ? QCoreApplication::translate("Sketch", "Note") : name) + QStringLiteral(".png");
}

} // namespace nimbral::Sketch
