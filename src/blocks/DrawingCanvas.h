#pragma once

#include "blocks/BoundNote.h"
#include "blocks/Sketch.h"
#include "blocks/StrokeLayer.h"

#include <QPixmap>
#include <QWidget>

namespace nimbral {

// The drawing surface. Three layers: the dot grid, kept in a pixmap redrawn only when its input
// changed; the finished strokes, an image a worker thread keeps up to date; and the stroke in
// progress, the only thing a pointer move repaints (within the rectangle its new piece touches).
// Writes the note once per finished stroke.
class DrawingCanvas : public QWidget {
    Q_OBJECT

public:
    DrawingCanvas(BoundNote note, QColor ink, QColor gridInk, QWidget* parent = nullptr);

    void reload();

    Tool tool = Tool::pen;
    QColor color;
    double width = 3.0;

    const std::optional<Stroke>& current() const { return m_current; }
    const QList<Stroke>& redoStack() const { return m_redoStack; }
    bool hasStrokes() const { return !m_strokes.isEmpty(); }
    bool showsGrid() const { return m_showGrid; }
    QSizeF canvasSize() const { return m_canvasSize; }
    // How often the finished strokes were drawn into their layer from scratch.
    int strokeLayerRebuilds() const { return m_strokeLayer.rebuilds(); }
    // The finished strokes' layer shows every stroke, at the canvas's size.
    bool strokesSettled() const { return m_strokeLayer.settled(); }
    // The grid's colour follows the window's look.
    void setGridInk(const QColor& ink);

    void undo();
    void redo();
    void clear();
    void toggleGrid();

signals:
    // Strokes, the redo stack or the grid changed: the toolbar follows.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    void pointerChanged(const QPointF& at);
    void pointerEnded();
    void editStrokes(const std::function<void(QList<Stroke>&)>& change);
    // Re-reads the note and redraws the layers whose input differs.
    void syncLayers();
    void drawGridLayer();
    void askStrokeLayer();

    BoundNote m_note;
    QColor m_gridInk;
    QList<Stroke> m_strokes; // what the stroke layer shows
    bool m_showGrid = true;
    std::optional<Stroke> m_current;
    QList<Stroke> m_redoStack;
    QSizeF m_canvasSize{800, 600};
    bool m_erasing = false; // the stylus is erasing with its other end
    QPixmap m_gridLayer;
    StrokeLayer m_strokeLayer;
};

} // namespace nimbral
