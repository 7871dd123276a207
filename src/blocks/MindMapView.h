#pragma once

#include "blocks/BoundNote.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace nimbral {

class BlockButton;
class BlockToolbar;
class MindMapCanvas;
class Prefs;

// A mind map: its toolbar over the canvas. Edits only the `nodes` of the note it is bound to.
class MindMapView : public QWidget {
    Q_OBJECT

public:
    // `prefs` gives the accent and the light or dark look; without it the desktop's are used.
    MindMapView(BoundNote note, const Prefs* prefs, QWidget* parent = nullptr);

    // The note changed elsewhere: show what differs, keeping the idea being edited if it remains.
    void reload();

    MindMapCanvas* canvas() const { return m_canvas; }
    BlockButton* button(const QString& symbol) const;
    QToolButton* colorButton() const { return m_colorButton; }
    QLabel* zoomLabel() const { return m_zoom; }

private:
    void followCanvas();

    MindMapCanvas* m_canvas;
    BlockToolbar* m_toolbar;
    QToolButton* m_colorButton;
    QLabel* m_zoom;
};

} // namespace nimbral
