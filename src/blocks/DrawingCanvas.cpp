/*
 * Draws a note's strokes and records new ones from mouse or tablet input. Pointer events go
 * through pointerChanged and pointerEnded; each change to the strokes goes through editStrokes,
 * which writes the note and then calls syncLayers. syncLayers re-reads the note and compares it
 * with m_strokes and m_showGrid, the inputs the layers currently show, redrawing only the layer
 * whose input differs.
 */
#include "blocks/DrawingCanvas.h"

#include "blocks/StrokeRenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>

namespace nimbral {

DrawingCanvas::DrawingCanvas(BoundNote note, QColor ink, QColor gridInk, QWidget* parent)
    : QWidget(parent)
    , color(std::move(ink))
    , m_note(std::move(note))
    , m_gridInk(std::move(gridInk)) {
    // The grid pixmap is first drawn on the first resize.
    const Note read = m_note.get();
    m_strokes = read.strokes;
    m_showGrid = read.showGrid;
    connect(&m_strokeLayer, &StrokeLayer::imageChanged, this, qOverload<>(&QWidget::update));
}

void DrawingCanvas::reload() {
    syncLayers();
}

void DrawingCanvas::syncLayers() {
    const Note read = m_note.get();
    if (read.showGrid != m_showGrid) {
        m_showGrid = read.showGrid;
        drawGridLayer();
    }
    if (read.strokes != m_strokes) {
        m_strokes = read.strokes;
        askStrokeLayer();
    }
    update();
    // changed is emitted even when nothing differed, so the toolbar always re-reads undo, redo and
    // grid state.
    emit changed();
}

void DrawingCanvas::setGridInk(const QColor& ink) {
    m_gridInk = ink;
    drawGridLayer();
    update();
}

void DrawingCanvas::askStrokeLayer() {
    m_strokeLayer.show(m_strokes, size(), devicePixelRatioF());
}

void DrawingCanvas::drawGridLayer() {
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels and tagged with the ratio: a 400×300 canvas at ratio 2 gives an
    // 800×600 pixmap, keeping the dots sharp.
    m_gridLayer = QPixmap(size() * ratio);
    m_gridLayer.setDevicePixelRatio(ratio);
    m_gridLayer.fill(Qt::transparent);
    // With the grid off the layer stays transparent, so paintEvent draws it regardless.
    if (!m_showGrid) return;
    QPainter painter(&m_gridLayer);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath dots;
    for (const QPointF& dot : Sketch::gridDots(QSizeF(size())))
        dots.addEllipse(dot, 1, 1);
    painter.fillPath(dots, m_gridInk);
}

void DrawingCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_canvasSize = QSizeF(size());
    drawGridLayer();
    askStrokeLayer();
}

void DrawingCanvas::paintEvent(QPaintEvent* event) {
    // The window may have moved to a screen of another pixel ratio.
    if (m_gridLayer.devicePixelRatio() != devicePixelRatioF()) drawGridLayer();
    askStrokeLayer();
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawPixmap(0, 0, m_gridLayer);
    // Paint order: grid, finished strokes' image, strokes the layer reports as pending, then the
    // stroke in progress on top.
    painter.drawImage(0, 0, m_strokeLayer.image());
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Stroke& stroke : m_strokeLayer.pending())
        StrokeRenderer::draw(painter, stroke);
    if (m_current) StrokeRenderer::draw(painter, *m_current);
}

void DrawingCanvas::pointerChanged(const QPointF& at) {
    // Erasing writes the note at every pointer position, not once per stroke, and never starts a
    // stroke.
    if (tool == Tool::eraser || m_erasing) {
        const QPointF point = at;
        return editStrokes([&](QList<Stroke>& strokes) { Sketch::erase(strokes, point); });
    }
    if (!m_current) {
        // When startStroke gives no stroke, the next move tries again.
        m_current = Sketch::startStroke(tool, color, width, at);
        if (m_current) update(StrokeRenderer::bounds(*m_current).toAlignedRect());
        return;
    }
    m_current->points.append(Point{at.x(), at.y()});
    // The new point reshapes the pieces from the point before the last one on.
    update(StrokeRenderer::bounds(*m_current, m_current->points.size() - 3).toAlignedRect());
}

void DrawingCanvas::pointerEnded() {
    m_erasing = false;
    if (!m_current) return;
    const Stroke finished = *m_current;
    m_current.reset();
    // A new stroke empties the redo stack, so redo cannot bring back strokes undone before it.
    m_redoStack.clear();
    editStrokes([&](QList<Stroke>& strokes) { strokes.append(finished); });
}

void DrawingCanvas::editStrokes(const std::function<void(QList<Stroke>&)>& change) {
    m_note.edit([&](Note& note) { change(note.strokes); });
    syncLayers();
}

void DrawingCanvas::undo() {
    editStrokes([&](QList<Stroke>& strokes) { Sketch::undo(strokes, m_redoStack); });
}

void DrawingCanvas::redo() {
    editStrokes([&](QList<Stroke>& strokes) { Sketch::redo(strokes, m_redoStack); });
}

void DrawingCanvas::clear() {
    editStrokes([&](QList<Stroke>& strokes) { Sketch::clear(strokes, m_redoStack); });
}

void DrawingCanvas::toggleGrid() {
    m_note.edit([](Note& note) { note.showGrid = !note.showGrid; });
    syncLayers();
}

void DrawingCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pointerChanged(event->position());
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) pointerChanged(event->position());
}

void DrawingCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pointerEnded();
}

void DrawingCanvas::tabletEvent(QTabletEvent* event) {
    switch (event->type()) {
    case QEvent::TabletPress:
        // The stylus's eraser end erases whatever tool is chosen, until pointerEnded clears
        // m_erasing.
        m_erasing = event->pointerType() == QPointingDevice::PointerType::Eraser;
        pointerChanged(event->position());
        break;
    case QEvent::TabletMove:
        if (event->buttons() != Qt::NoButton) pointerChanged(event->position());
        break;
    case QEvent::TabletRelease:
        pointerEnded();
        break;
    default:
        return QWidget::tabletEvent(event);
    }
    // Accepting the tablet event keeps Qt from also sending a synthesized mouse event, which would
    // feed each point twice.
    event->accept();
}

} // namespace nimbral
