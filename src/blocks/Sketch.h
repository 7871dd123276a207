#pragma once

#include "model/ContentRecords.h"

#include <QColor>
#include <QImage>
#include <QSizeF>

namespace nimbral {

enum class Tool { pen, highlighter, eraser };

// The edits of a drawing's stroke list and what is made from it: new strokes, the whole-stroke
// eraser, undo and redo through a stack of taken strokes, the dot grid and the exported image.
namespace Sketch {

RGBA rgba(const QColor& color, double alpha);
// A stroke begun at a point with the tool's width and opacity; the eraser begins none.
std::optional<Stroke> startStroke(Tool tool, const QColor& color, double width, const QPointF& at);
// Removes every stroke with a stored point nearer than half its width plus 8; true when any went.
bool erase(QList<Stroke>& strokes, const QPointF& at);
void undo(QList<Stroke>& strokes, QList<Stroke>& redoStack);
void redo(QList<Stroke>& strokes, QList<Stroke>& redoStack);
void clear(QList<Stroke>& strokes, QList<Stroke>& redoStack);
// Dots every 24 points inside the canvas, none on its edges.
QList<QPointF> gridDots(const QSizeF& canvas);
// The strokes on a transparent image of twice the canvas size.
QImage render(const QList<Stroke>& strokes, const QSizeF& canvas);
// The strokes as PNG bytes, on a canvas that reaches the farthest of them.
QByteArray png(const QList<Stroke>& strokes);
// The title with "/" made "-", trimmed of spaces and tabs; "Note" when nothing is left.
QString exportFileName(const QString& title);

} // namespace Sketch
} // namespace nimbral
