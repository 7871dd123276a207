/*
 * Draws a mind map and answers geometric questions about it. For each idea it caches a Layout by
 * id: the laid-out text for one scale, root flag and text, plus a pre-rendered box image. The
 * image is redrawn only when selection, editing, colour or pixel ratio change. nodeRect derives
 * each box from that layout and the viewport, and nodeAt, mapBounds and paint build on it. Ideas
 * with non-finite or huge coordinates are skipped when hit-testing, bounding and painting.
 */
#include "blocks/MindMapPainter.h"

#include "blocks/PaletteColors.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QSet>
#include <cmath>

namespace nimbral {
namespace {

// Coordinates at or beyond a million map units, or not finite, make an idea undrawable.
constexpr double coordinateLimit = 1e6;
// Room around a box in its kept image for the shadow below it.
constexpr double shadowMargin = 4;
QString placeholder() {
    return QCoreApplication::translate("MindMapPainter", "Idea");
}

bool isRoot(const MindNode& node) {
    return !node.parent.has_value();
}

} // namespace

MindMapPainter::MindMapPainter(MindMapLook look)
    : m_look(std::move(look)) {}

void MindMapPainter::setLook(const MindMapLook& look) {
    m_look = look;
    // Colours come from the look, so every cached layout and box image is discarded.
    m_layouts.clear();
}

bool MindMapPainter::drawable(const MindNode& node) {
    return std::isfinite(node.x) && std::isfinite(node.y) && std::abs(node.x) < coordinateLimit &&
           std::abs(node.y) < coordinateLimit;
}

QPainterPath MindMapPainter::edgePath(const QPointF& start, const QPointF& end) {
    // Both control points sit at the horizontal midpoint, at the start's and the end's heights,
    // giving a curve that leaves and enters horizontally. From (0,0) to (100,50) the controls are
    // (50,0) and (50,50).
    const double m = (start.x() + end.x()) / 2;
    QPainterPath path(start);
    path.cubicTo(QPointF(m, start.y()), QPointF(m, end.y()), end);
    return path;
}

double MindMapPainter::edgeWidth(double scale) {
    // Edges thin with zoom but never go below 1.5: at scale 0.4 the width is 1.5, not 1.0.
    return std::max(2.5 * scale, 1.5);
}

QFont MindMapPainter::font(const MindNode& node, double scale) const {
    QFont font;
    // Root text is 17 pixels and other text 14 at scale 1. Sizes are rounded and kept at least 1,
    // so tiny zooms still give a valid font.
    font.setPixelSize(std::max(1, int(std::lround((isRoot(node) ? 17.0 : 14.0) * scale))));
    font.setWeight(isRoot(node) ? QFont::Bold : QFont::Medium);
    return font;
}

QColor MindMapPainter::nodeColor(const MindNode& node) const {
    return PaletteColors::resolve(Palette::entry(Palette::mind(), node.colorIndex), m_look.appearance);
}

const MindMapPainter::Layout& MindMapPainter::layout(const MindNode& node, double scale) {
    // An entry is reused while scale, root flag and shown text are unchanged. Otherwise the text
    // is measured and laid out again.
    Layout& kept = m_layouts[node.id];
    const QString text = node.text.isEmpty() ? placeholder() : node.text;
    if (kept.scale == scale && kept.root == isRoot(node) && kept.text == text) return kept;
    const QFont font = this->font(node, scale);
    // Text wraps at 240 scaled units. The tall bound leaves the height unconstrained.
    const QRectF natural = QFontMetricsF(font).boundingRect(QRectF(0, 0, 240 * scale, 1e6),
                                                            Qt::TextWordWrap | Qt::AlignHCenter, text);
    kept.text = text;
    kept.root = isRoot(node);
    kept.scale = scale;
    kept.textSize = natural.size();
    kept.staticText = QStaticText(text);
    kept.staticText.setTextFormat(Qt::PlainText);
    // The static text gets the measured width rounded up, so it wraps within the measured box.
    kept.staticText.setTextWidth(std::ceil(natural.width()));
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    kept.staticText.setTextOption(option);
    kept.staticText.prepare(QTransform(), font);
    // Clearing the image makes paintNode redraw the box at its new size.
    kept.image = QPixmap();
    return kept;
}

QRectF MindMapPainter::nodeRect(const MindNode& node, const Frame& frame) {
    const double s = frame.viewport.scale;
    QSizeF size = layout(node, s).textSize;
    // An idea being edited is at least 110 scaled units wide, so the editor has room even for
    // short text. Padding of 14 scaled units goes on each side and 8 above and below.
    if (frame.editing == node.id) size.setWidth(std::max(size.width(), 110 * s));
    size += QSizeF(28 * s, 16 * s);
    QRectF rect(QPointF(), size);
    rect.moveCenter(frame.viewport.screenPoint(QPointF(node.x, node.y), frame.canvas));
    return rect;
}

std::optional<QUuid> MindMapPainter::nodeAt(const QList<MindNode>& nodes, const Frame& frame,
                                            const QPointF& point) {
    // Searches from the end, because later ideas are painted on top, so the idea seen under the
    // point is the one returned.
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it)
        if (drawable(*it) && nodeRect(*it, frame).contains(point)) return it->id;
    return std::nullopt;
}

QRectF MindMapPainter::mapBounds(const QList<MindNode>& nodes) {
    // A default frame has an empty canvas, a default viewport and nothing selected or edited.
    const Frame unscaled{{}, {}, {}, {}};
    QRectF bounds;
    for (const MindNode& node : nodes)
        if (drawable(node)) bounds |= nodeRect(node, unscaled);
    return bounds;
}

void MindMapPainter::keepOnly(const QList<MindNode>& nodes) {
    QSet<QUuid> ids;
    for (const MindNode& node : nodes)
        ids.insert(node.id);
    m_layouts.removeIf([&](const auto& entry) { return !ids.contains(entry.key()); });
}

void MindMapPainter::paint(QPainter& painter, const QList<MindNode>& nodes, const Frame& frame,
                           const QRectF& exposed) {
    painter.setRenderHint(QPainter::Antialiasing);
    paintEdges(painter, nodes, frame, exposed);
    // A shadow reaches a few points beyond its box.
    const QRectF reach = exposed.adjusted(-shadowMargin, -shadowMargin, shadowMargin, shadowMargin);
    // Ideas are painted in list order after all edges, so boxes cover lines and later ideas cover
    // earlier ones.
    for (const MindNode& node : nodes)
        if (drawable(node) && nodeRect(node, frame).intersects(reach)) paintNode(painter, node, frame);
}

void MindMapPainter::paintEdges(QPainter& painter, const QList<MindNode>& nodes, const Frame& frame,
                                const QRectF& exposed) {
    QHash<QUuid, const MindNode*> first;
    first.reserve(nodes.size());
    // QHash::insert replaces, so walk backwards to leave the first node of an id in the index.
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it)
        first.insert(it->id, &*it);

    QPen pen;
    pen.setWidthF(edgeWidth(frame.viewport.scale));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setBrush(Qt::NoBrush);
    for (const MindNode& child : nodes) {
        // A child whose parent id is not found, or with either end undrawable, gets no edge.
        const MindNode* parent = child.parent ? first.value(*child.parent) : nullptr;
        if (!parent || !drawable(child) || !drawable(*parent)) continue;
        const QPointF start = frame.viewport.screenPoint(QPointF(parent->x, parent->y), frame.canvas);
        const QPointF end = frame.viewport.screenPoint(QPointF(child.x, child.y), frame.canvas);
        // The curve's control points share the ends' coordinates, so it stays inside their box.
        const double reach = pen.widthF();
        if (!QRectF(start, end).normalized().adjusted(-reach, -reach, reach, reach).intersects(exposed))
            continue;
        QColor color = nodeColor(child);
        // An edge takes the child's colour at 75% opacity.
        color.setAlphaF(0.75f);
        pen.setColor(color);
        painter.setPen(pen);
        painter.drawPath(edgePath(start, end));
    }
}

void MindMapPainter::paintNode(QPainter& painter, const MindNode& node, const Frame& frame) {
    const QRectF box = nodeRect(node, frame);
    Layout& kept = m_layouts[node.id];
    // The cached image is reused while this look matches and the Layout has not cleared it for a
    // text or scale change.
    const Layout::Look look{frame.selected == node.id, frame.editing == node.id, node.colorIndex,
                            painter.device()->devicePixelRatioF()};
    if (kept.image.isNull() || !(kept.look == look)) {
        kept.look = look;
        const QSizeF padded = box.size() + QSizeF(2 * shadowMargin, 2 * shadowMargin);
        // One extra pixel covers rounding when the padded size times the pixel ratio is not whole.
        kept.image = QPixmap((padded * look.pixelRatio).toSize() + QSize(1, 1));
        kept.image.setDevicePixelRatio(look.pixelRatio);
        kept.image.fill(Qt::transparent);
        QPainter boxPainter(&kept.image);
        boxPainter.setRenderHint(QPainter::Antialiasing);
        drawBox(boxPainter, node, QRectF(QPointF(shadowMargin, shadowMargin), box.size()), frame);
    }
    painter.drawPixmap(box.topLeft() - QPointF(shadowMargin, shadowMargin), kept.image);
}

void MindMapPainter::drawBox(QPainter& painter, const MindNode& node, const QRectF& box, const Frame& frame) {
    const double s = frame.viewport.scale;
    const double radius = 12 * s;
    const QColor color = nodeColor(node);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 20));
    // A faint shadow: the box shifted 2 down and grown by 1, in black at alpha 20 of 255.
    painter.drawRoundedRect(box.translated(0, 2).adjusted(-1, -1, 1, 1), radius + 1, radius + 1);

    QColor fill = color;
    // The root is filled at full colour, other ideas at 22% opacity.
    if (!isRoot(node)) fill.setAlphaF(0.22f);
    painter.setBrush(fill);
    QPen border;
    if (frame.selected == node.id) {
        border = QPen(m_look.accent, 2.5);
    } else {
        QColor edge = color;
        edge.setAlphaF(0.85f);
        border = QPen(edge, 1.2);
    }
    painter.setPen(border);
    painter.drawRoundedRect(box, radius, radius);

    // While an idea is being edited, the line edit on top shows its text, so none is drawn here.
    if (frame.editing == node.id) return;
    const Layout& text = layout(node, s);
    painter.setFont(font(node, s));
    painter.setPen(isRoot(node) ? QColor(Qt::white) : PaletteColors::primary(m_look.appearance, 0.85));
    // Text is centred horizontally and starts 8 scaled units below the box top, half of the
    // 16-unit vertical padding.
    const QPointF origin(box.center().x() - text.staticText.textWidth() / 2, box.top() + 8 * s);
    painter.drawStaticText(origin, text.staticText);
}

} // namespace nimbral
