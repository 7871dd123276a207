#pragma once

#include "blocks/MindMapViewport.h"
#include "model/ContentRecords.h"
#include "text/Color.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QPixmap>
#include <QStaticText>

class QPainter;

namespace nimbral {

// The colours a map is drawn in, fixed by the look it is shown in.
struct MindMapLook {
    Appearance appearance = Appearance::light;
    QColor accent;
};

// Draws a map's edges and idea boxes and finds the idea under a point. Each idea's laid-out text
// and drawn box are kept between paints, so panning a large map only places images.
class MindMapPainter {
public:
    struct Frame {
        QSizeF canvas;
        MindMapViewport viewport;
        std::optional<QUuid> selected;
        std::optional<QUuid> editing;
    };

    explicit MindMapPainter(MindMapLook look = {});

    void setLook(const MindMapLook& look);
    void paint(QPainter& painter, const QList<MindNode>& nodes, const Frame& frame, const QRectF& exposed);
    // The box of an idea on screen.
    QRectF nodeRect(const MindNode& node, const Frame& frame);
    // The topmost idea under a point: later ideas are drawn over earlier ones.
    std::optional<QUuid> nodeAt(const QList<MindNode>& nodes, const Frame& frame, const QPointF& point);
    // The boxes of all ideas in map units at 100 %.
    QRectF mapBounds(const QList<MindNode>& nodes);
    QFont font(const MindNode& node, double scale) const;
    QColor nodeColor(const MindNode& node) const;
    // Drops the kept layouts of ideas that are gone.
    void keepOnly(const QList<MindNode>& nodes);

    static QPainterPath edgePath(const QPointF& start, const QPointF& end);
    static double edgeWidth(double scale);
    // Positions from a synced file may be anything; ideas far outside any canvas are not drawn.
    static bool drawable(const MindNode& node);

private:
    // The text of an idea laid out, and its box drawn in the look it was last shown in.
    struct Layout {
        struct Look {
            bool selected = false;
            bool editing = false;
            qint64 colorIndex = 0;
            qreal pixelRatio = 0;
            bool operator==(const Look&) const = default;
        };
        QString text;
        bool root = false;
        double scale = 0;
        QSizeF textSize;
        QStaticText staticText;
        Look look;
        QPixmap image;
    };

    const Layout& layout(const MindNode& node, double scale);
    void paintEdges(QPainter& painter, const QList<MindNode>& nodes, const Frame& frame,
                    const QRectF& exposed);
    void paintNode(QPainter& painter, const MindNode& node, const Frame& frame);
    void drawBox(QPainter& painter, const MindNode& node, const QRectF& box, const Frame& frame);

    MindMapLook m_look;
    QHash<QUuid, Layout> m_layouts;
};

} // namespace nimbral
