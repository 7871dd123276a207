#pragma once

#include "blocks/BoundNote.h"
#include "blocks/MindMapPainter.h"

#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QMenu;
class QVariantAnimation;

namespace nimbral {

// The pannable, zoomable surface of a mind map: draws the ideas of the bound note, selects, edits
// an idea's text in place, drags an idea with its branch and pans and zooms the view.
class MindMapCanvas : public QWidget {
    Q_OBJECT

public:
    MindMapCanvas(BoundNote note, MindMapLook look, QWidget* parent = nullptr);

    void reload();

    const QList<MindNode>& nodes() const { return m_nodes; }
    std::optional<QUuid> selected() const { return m_selected; }
    std::optional<QUuid> editing() const { return m_editing; }
    const MindMapViewport& viewport() const { return m_viewport; }
    QLineEdit* editor() const { return m_editor; }
    // The box of an idea in this widget's coordinates.
    QRectF nodeRect(const QUuid& id);

    void addChild();
    void addSibling();
    // Starts editing the selected idea, or the root when nothing is selected.
    void renameSelected();
    void setColor(int index);
    void deleteSelected();
    void select(const std::optional<QUuid>& id, bool edit);
    bool canDeleteSelected() const;
    // An idea is selected and still in the map: what colours and deletes act on.
    bool hasSelection() const;

    void zoomIn();
    void zoomOut();
    void recenter();
    void fitMap();

    // The secondary-click menus; the caller owns them.
    QMenu* nodeMenu(const QUuid& id);
    QMenu* canvasMenu();
    // One item per mind colour, with its swatch and label.
    void addColorItems(QMenu* menu, const std::function<void(int)>& choose);

signals:
    // Selection or zoom changed: the toolbar follows.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press {
        QPointF at;
        std::optional<QUuid> node;
        MindMapViewport viewportAtPress;
        bool moved = false;
    };

    MindMapPainter::Frame frame() const;
    const MindNode* find(const QUuid& id) const;
    void editNodes(const std::function<void(QList<MindNode>&)>& change);
    void setViewport(const MindMapViewport& viewport);
    void moveBranch(const QPointF& translation);
    void openEditor();
    void closeEditor();
    void placeEditor();
    void refresh();

    BoundNote m_note;
    QList<MindNode> m_nodes; // what was last read through the binding, for drawing
    MindMapPainter m_painter;
    MindMapViewport m_viewport;
    std::optional<QUuid> m_selected;
    std::optional<QUuid> m_editing;
    std::optional<Press> m_press;
    QHash<QUuid, QPointF> m_dragOrigins;
    std::optional<double> m_pinchStart;
    double m_magnification = 1;
    QPointer<QLineEdit> m_editor;
    QVariantAnimation* m_recenter = nullptr;
};

} // namespace nimbral
