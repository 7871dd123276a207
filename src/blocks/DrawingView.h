#pragma once

#include "blocks/BoundNote.h"

#include <QWidget>
#include <functional>

class QSlider;
class QToolButton;

namespace nimbral {

class BlockButton;
class BlockToolbar;
class DrawingCanvas;
class InkSwatch;
class Prefs;

// A freehand sketch: pen, highlighter and eraser over a dot grid, with undo, redo, clear and PNG
// export. Edits only the `strokes` and `showGrid` of the note it is bound to.
class DrawingView : public QWidget {
    Q_OBJECT

public:
    // `prefs` gives the accent and the light or dark look (and so the first ink); without it the
    // desktop's are used.
    DrawingView(BoundNote note, const Prefs* prefs, QWidget* parent = nullptr);

    // The note changed elsewhere: redraw what differs.
    void reload();

    // Asks where to save the PNG, given the proposed file name; an empty answer cancels. A save
    // dialog unless replaced.
    std::function<QString(const QString& proposedName)> choosePath;

    void exportPNG();
    void chooseSwatch(int index);
    // A colour from the colour well: only the ink changes, the tool stays.
    void chooseColor(const QColor& color);

    DrawingCanvas* canvas() const { return m_canvas; }
    BlockButton* button(const QString& symbol) const;
    const QList<InkSwatch*>& swatches() const { return m_swatches; }
    QSlider* widthSlider() const { return m_width; }

private:
    void followCanvas();

    BoundNote m_note;
    DrawingCanvas* m_canvas;
    BlockToolbar* m_toolbar;
    QList<InkSwatch*> m_swatches;
    QToolButton* m_well;
    QSlider* m_width;
};

} // namespace nimbral
