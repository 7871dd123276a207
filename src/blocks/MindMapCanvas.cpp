/*
 * Runs the interactive mind map widget. It keeps a copy of the bound note's nodes for drawing and
 * hands painting, hit-testing and box geometry to MindMapPainter. Every change goes through
 * editNodes, which edits the note and then rereads it, and ends in refresh, which moves the
 * in-place editor, repaints and emits stateChanged. Mouse presses are kept as a Press: a move past
 * a small threshold pans the view or drags the pressed idea's branch from positions saved at drag
 * start, while a release without movement selects.
 */
#include "blocks/MindMapCanvas.h"

#include "model/MindMap.h"
#include "model/Palette.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>

namespace nimbral {
namespace {

QString newIdea() {
    return QCoreApplication::translate("MindMapCanvas", "New idea");
}
// Pointer travel, in widget units, before a press becomes a drag: 3 on an idea, 2 on empty canvas
// for panning.
constexpr double nodeDragDistance = 3;
constexpr double panDistance = 2;

// A 14-pixel disc inset by one pixel, the icon of each colour menu item.
QIcon swatchIcon(const QColor& color) {
    QPixmap swatch(14, 14);
    swatch.fill(Qt::transparent);
    QPainter paint(&swatch);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(Qt::NoPen);
    paint.setBrush(color);
    paint.drawEllipse(swatch.rect().adjusted(1, 1, -1, -1));
    return QIcon(swatch);
}

} // namespace

MindMapCanvas::MindMapCanvas(BoundNote note, MindMapLook look, QWidget* parent)
    : QWidget(parent)
    , m_note(std::move(note))
    , m_painter(std::move(look)) {
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(QCoreApplication::translate("MindMapCanvas", "Mind map"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    // m_nodes mirrors the note and is reread after each edit, so drawing shows what the binding
    // stored.
    m_nodes = m_note.get().nodes;
}

// Rereads the note and drops cached layouts of removed ideas. It also clears the selection, the
// editor and drag origins whose ids are gone, so none of them points at a missing idea.
void MindMapCanvas::reload() {
    m_nodes = m_note.get().nodes;
    m_painter.keepOnly(m_nodes);
    if (m_selected && !find(*m_selected)) m_selected.reset();
    if (m_editing && !find(*m_editing)) closeEditor();
    m_dragOrigins.removeIf([&](const auto& entry) { return !find(entry.key()); });
    refresh();
}

MindMapPainter::Frame MindMapCanvas::frame() const {
    // Bundles what the painter needs for geometry: canvas size, viewport, and which idea is
    // selected and which is being edited, since an edited box is drawn wider.
    return {QSizeF(size()), m_viewport, m_selected, m_editing};
}

const MindNode* MindMapCanvas::find(const QUuid& id) const {
    // Linear search. The pointer goes into m_nodes and is valid only until m_nodes is next
    // reassigned, which editNodes and reload do.
    for (const MindNode& node : m_nodes)
        if (node.id == id) return &node;
    return nullptr;
}

QRectF MindMapCanvas::nodeRect(const QUuid& id) {
    const MindNode* node = find(id);
    return node ? m_painter.nodeRect(*node, frame()) : QRectF();
}

void MindMapCanvas::editNodes(const std::function<void(QList<MindNode>&)>& change) {
    // The note is edited first and then reread, so m_nodes holds what the binding stored rather
    // than a local copy.
    m_note.edit([&](Note& note) { change(note.nodes); });
    m_nodes = m_note.get().nodes;
    refresh();
}

void MindMapCanvas::refresh() {
    placeEditor();
    update();
    emit stateChanged();
}

void MindMapCanvas::select(const std::optional<QUuid>& id, bool edit) {
    // The editor opens only when edit is set and an id is given. Otherwise an editor open on a
    // different idea closes, while reselecting the idea being edited keeps it open.
    m_selected = id;
    if (edit && id)
        openEditor();
    else if (m_editing && m_editing != id)
        closeEditor();
    refresh();
}

void MindMapCanvas::addChild() {
    QUuid added;
    // The optional selection is passed to MindMap::addChild as it stands. The new idea is then
    // selected and opened for editing with its default text selected.
    editNodes([&](QList<MindNode>& nodes) { added = MindMap::addChild(nodes, m_selected, newIdea()); });
    select(added, true);
}

void MindMapCanvas::addSibling() {
    const MindNode* node = m_selected ? find(*m_selected) : nullptr;
    // With nothing selected, or with the root selected (no parent), there is no parent to share,
    // so this falls back to adding a child.
    if (!node || !node->parent) return addChild();
    // The parent id is copied out because editNodes replaces m_nodes, which would leave node
    // dangling.
    const QUuid parent = *node->parent;
    QUuid added;
    editNodes([&](QList<MindNode>& nodes) { added = MindMap::addChild(nodes, parent, newIdea()); });
    select(added, true);
}

void MindMapCanvas::renameSelected() {
    const std::optional<QUuid> target = m_selected ? m_selected : MindMap::rootID(m_nodes);
    if (target) select(target, true);
}

void MindMapCanvas::setColor(int index) {
    if (!m_selected) return;
    // The id is copied out of m_selected before the edit. The index goes to setBranchColor as
    // given.
    const QUuid id = *m_selected;
    editNodes([&](QList<MindNode>& nodes) { MindMap::setBranchColor(nodes, id, index); });
}

bool MindMapCanvas::hasSelection() const {
    return m_selected && find(*m_selected);
}

bool MindMapCanvas::canDeleteSelected() const {
    const MindNode* node = m_selected ? find(*m_selected) : nullptr;
    // The root has no parent, so it can never be deleted here.
    return node && node->parent;
}

void MindMapCanvas::deleteSelected() {
    if (!canDeleteSelected()) return;
    const QUuid id = *m_selected;
    // The editor closes before the selection clears, so no editor stays on a removed idea.
    editNodes([&](QList<MindNode>& nodes) { MindMap::removeNode(nodes, id); });
    closeEditor();
    select(std::nullopt, false);
}

void MindMapCanvas::setViewport(const MindMapViewport& viewport) {
    m_viewport = viewport;
    refresh();
}

void MindMapCanvas::zoomIn() {
    MindMapViewport next = m_viewport;
    next.zoomIn();
    setViewport(next);
}

void MindMapCanvas::zoomOut() {
    MindMapViewport next = m_viewport;
    next.zoomOut();
    setViewport(next);
}

void MindMapCanvas::recenter() {
    // The animation is created once and reused. Each call stops it and drops the previous
    // valueChanged handler, so only the newest run, starting from the viewport at this call,
    // drives the view.
    if (!m_recenter) {
        m_recenter = new QVariantAnimation(this);
        m_recenter->setDuration(250);
        m_recenter->setEasingCurve(QEasingCurve::InOutQuad);
        m_recenter->setStartValue(0.0);
        m_recenter->setEndValue(1.0);
    }
    m_recenter->stop();
    m_recenter->disconnect(this);
    const MindMapViewport from = m_viewport;
    connect(m_recenter, &QVariantAnimation::valueChanged, this, [this, from](const QVariant& value) {
        const double t = value.toDouble();
        MindMapViewport step;
        // Interpolates linearly toward pan 0 and scale 1. At t = 0.5, starting from pan (100,40)
        // and scale 2, the step is pan (50,20) and scale 1.5.
        step.pan = from.pan * (1 - t);
        step.scale = from.scale + (1 - from.scale) * t;
        setViewport(step);
    });
    m_recenter->start();
}

void MindMapCanvas::fitMap() {
    MindMapViewport next = m_viewport;
    // mapBounds measures boxes with a default viewport. fit receives them with the widget size and
    // a 24-unit margin.
    next.fit(m_painter.mapBounds(m_nodes), QSizeF(size()), 24);
    setViewport(next);
}

void MindMapCanvas::openEditor() {
    // The editor is created once, on first use. Each keystroke writes the text straight into the
    // note, and Return closes the editor.
    m_editing = m_selected;
    if (!m_editor) {
        m_editor = new QLineEdit(this);
        m_editor->setAccessibleName(QCoreApplication::translate("MindMapCanvas", "Idea text"));
        m_editor->setFrame(false);
        m_editor->setAlignment(Qt::AlignCenter);
        m_editor->setPlaceholderText(QCoreApplication::translate("MindMapCanvas", "Idea"));
        m_editor->setAttribute(Qt::WA_TranslucentBackground);
        m_editor->setStyleSheet(QStringLiteral("background: transparent"));
        m_editor->installEventFilter(this);
        connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (!m_editing) return;
            const QUuid id = *m_editing;
            editNodes([&](QList<MindNode>& nodes) {
                // Only the first idea with the matching id is renamed. The void cast lets the
                // lambda return early.
                for (MindNode& node : nodes)
                    if (node.id == id) return void(node.text = text);
            });
        });
        connect(m_editor, &QLineEdit::returnPressed, this, [this] {
            closeEditor();
            refresh();
        });
    }
    const MindNode* node = find(*m_editing);
    m_editor->setText(node ? node->text : QString());
    // Typing replaces the text, as when a field takes focus.
    m_editor->selectAll();
    m_editor->show();
    placeEditor();
    // Focus is given on the next event-loop pass, after the event being handled has finished.
    QTimer::singleShot(0, m_editor, [editor = m_editor] { editor->setFocus(Qt::OtherFocusReason); });
}

// Escape ends renaming; the text typed so far is already in the map, and the idea stays selected.
bool MindMapCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeEditor();
        refresh();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MindMapCanvas::closeEditor() {
    // This only hides the editor: the widget is kept for reuse, and the text already typed stays
    // in the note.
    m_editing.reset();
    if (m_editor) m_editor->hide();
}

void MindMapCanvas::placeEditor() {
    // Does nothing unless an idea that still exists is being edited. The font follows the zoom,
    // and the text is white on the root, which is drawn fully filled, and the window text colour
    // elsewhere. The geometry is the idea's box inset by 8×4 scaled units.
    const MindNode* node = m_editing ? find(*m_editing) : nullptr;
    if (!node || !m_editor) return;
    const double s = m_viewport.scale;
    m_editor->setFont(m_painter.font(*node, s));
    QPalette look = m_editor->palette();
    look.setColor(QPalette::Text, node->parent ? palette().color(QPalette::WindowText) : QColor(Qt::white));
    m_editor->setPalette(look);
    m_editor->setGeometry(
        m_painter.nodeRect(*node, frame()).adjusted(8 * s, 4 * s, -8 * s, -4 * s).toAlignedRect());
}

void MindMapCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Clipping to the exposed rect and passing it on lets the painter skip edges and ideas outside
    // it.
    painter.setClipRect(event->rect());
    m_painter.paint(painter, m_nodes, frame(), event->rect());
}

void MindMapCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Box positions depend on the canvas size through the viewport mapping, so the editor is moved
    // on every resize.
    placeEditor();
}

void MindMapCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Records the press point, the idea under it if any, and the viewport at that moment. Panning
    // is measured from this saved viewport, not the current one.
    m_press = Press{event->position(), m_painter.nodeAt(m_nodes, frame(), event->position()), m_viewport};
}

void MindMapCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!m_press || !(event->buttons() & Qt::LeftButton)) return;
    const QPointF translation = event->position() - m_press->at;
    const double distance = std::hypot(translation.x(), translation.y());
    // Once past the threshold, moved stays set, so later small moves keep dragging.
    if (!m_press->moved && distance < (m_press->node ? nodeDragDistance : panDistance)) return;
    m_press->moved = true;
    if (!m_press->node) {
        MindMapViewport next = m_viewport;
        // The pan is the saved pan plus the total travel, so error does not build up over many
        // move events.
        next.pan = m_press->viewportAtPress.pan + translation;
        return setViewport(next);
    }
    // Origins are captured only on the first dragging move. The pressed idea becomes selected, and
    // every idea in MindMap::descendants of it records its map position.
    if (m_dragOrigins.isEmpty()) {
        m_selected = m_press->node;
        const QSet<QUuid> branch = MindMap::descendants(m_nodes, *m_press->node);
        for (const MindNode& node : m_nodes)
            if (branch.contains(node.id)) m_dragOrigins.insert(node.id, QPointF(node.x, node.y));
    }
    moveBranch(translation);
}

void MindMapCanvas::moveBranch(const QPointF& translation) {
    // Screen travel is divided by the scale to get map travel: 30 pixels at scale 2 moves ideas 15
    // map units. Each move reapplies the total travel to the saved origins, and ideas without an
    // origin are untouched.
    const QPointF shift = translation / m_viewport.scale;
    editNodes([&](QList<MindNode>& nodes) {
        for (MindNode& node : nodes) {
            const auto origin = m_dragOrigins.constFind(node.id);
            if (origin == m_dragOrigins.cend()) continue;
            node.x = origin->x() + shift.x();
            node.y = origin->y() + shift.y();
        }
    });
}

void MindMapCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_press) return QWidget::mouseReleaseEvent(event);
    // Clearing the origins ends any branch drag. A release that never moved selects the pressed
    // idea, or clears the selection on empty canvas. It reopens editing only on the idea already
    // being edited.
    const Press press = *m_press;
    m_press.reset();
    m_dragOrigins.clear();
    if (!press.moved) select(press.node, press.node && press.node == m_editing);
}

void MindMapCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<QUuid> node = m_painter.nodeAt(m_nodes, frame(), event->position());
    // A double left-click on an idea opens it for editing. Anything else is treated as a fresh
    // press, so it can still start a pan.
    if (event->button() == Qt::LeftButton && node) return select(node, true);
    mousePressEvent(event);
}

void MindMapCanvas::contextMenuEvent(QContextMenuEvent* event) {
    const std::optional<QUuid> node = m_painter.nodeAt(m_nodes, frame(), event->pos());
    QMenu* menu = node ? nodeMenu(*node) : canvasMenu();
    // The menu deletes itself when closed. popup returns at once.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu* MindMapCanvas::nodeMenu(const QUuid& id) {
    auto* menu = new QMenu(this);
    const MindNode* node = find(id);
    // Add Sibling and Delete Branch are offered only for ideas with a parent.
    const bool hasParent = node && node->parent;
    menu->addAction(QCoreApplication::translate("MindMapCanvas", "Add Child"), this, [this, id] {
        // Each action first selects its idea, so addChild, addSibling and setColor act on the
        // clicked idea rather than the earlier selection.
        select(id, false);
        addChild();
    });
    if (hasParent)
        menu->addAction(QCoreApplication::translate("MindMapCanvas", "Add Sibling"), this, [this, id] {
            select(id, false);
            addSibling();
        });
    menu->addAction(QCoreApplication::translate("MindMapCanvas", "Rename"), this,
                    [this, id] { select(id, true); });
    addColorItems(menu->addMenu(QCoreApplication::translate("MindMapCanvas", "Color")),
                  [this, id](int index) {
                      select(id, false);
                      setColor(index);
                  });
    if (hasParent) {
        menu->addSeparator();
        menu->addAction(QCoreApplication::translate("MindMapCanvas", "Delete Branch"), this, [this, id] {
            // This deletes the clicked idea whatever is selected, then closes the editor if its
            // idea went with the branch.
            editNodes([&](QList<MindNode>& nodes) { MindMap::removeNode(nodes, id); });
            if (m_editing && !find(*m_editing)) closeEditor();
            select(std::nullopt, false);
        });
    }
    return menu;
}

void MindMapCanvas::addColorItems(QMenu* menu, const std::function<void(int)>& choose) {
    const QStringList labels = Palette::mindLabels();
    // A throwaway node with only colorIndex set gets its colour from nodeColor, so the swatches
    // match the current appearance. labels is indexed by the same i.
    for (int i = 0; i < Palette::mind().size(); ++i) {
        MindNode sample;
        sample.colorIndex = i;
        menu->addAction(swatchIcon(m_painter.nodeColor(sample)), labels[i], this, [choose, i] { choose(i); });
    }
}

QMenu* MindMapCanvas::canvasMenu() {
    auto* menu = new QMenu(this);
    menu->addAction(QCoreApplication::translate("MindMapCanvas", "Zoom In"), this, &MindMapCanvas::zoomIn);
    menu->addAction(QCoreApplication::translate("MindMapCanvas", "Zoom Out"), this, &MindMapCanvas::zoomOut);
    menu->addAction(QCoreApplication::translate("MindMapCanvas", "Recenter"), this, &MindMapCanvas::recenter);
    menu->addAction(QCoreApplication::translate("MindMapCanvas", "Fit Map"), this, &MindMapCanvas::fitMap);
    return menu;
}

// The wheel belongs to the note the map sits in, so scrolling a long note never stops over a map;
// once the map has focus (a click on it) the wheel pans it and Ctrl with the wheel zooms.
void MindMapCanvas::wheelEvent(QWheelEvent* event) {
    // Focus inside the map, such as in the idea editor, also counts as the map having focus.
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != this && !isAncestorOf(focused))) {
        event->ignore();
        return;
    }
    MindMapViewport next = m_viewport;
    if (event->modifiers() & Qt::ControlModifier) {
        // Each wheel unit multiplies the scale by 1.0015, so a standard 120-unit notch zooms by
        // about 1.0015^120 ≈ 1.197.
        next.zoomAround(event->position(), QSizeF(size()),
                        next.scale * std::pow(1.0015, event->angleDelta().y()));
    } else {
        // Trackpads report pixel deltas and are used as they are. For angle-only wheels a third is
        // used, so a 120-unit notch pans 40 pixels.
        const QPoint step = event->pixelDelta().isNull() ? event->angleDelta() / 3 : event->pixelDelta();
        next.pan += QPointF(step);
    }
    setViewport(next);
    event->accept();
}

bool MindMapCanvas::event(QEvent* event) {
    if (event->type() != QEvent::NativeGesture) return QWidget::event(event);
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
    case Qt::ZoomNativeGesture: {
        // The scale at the first zoom event of a pinch is saved, and each event's value multiplies
        // the running magnification. The product applies to the saved scale, so two steps of 0.1
        // from scale 1 give 1.21 before clamping.
        if (!m_pinchStart) {
            m_pinchStart = m_viewport.scale;
            m_magnification = 1;
        }
        m_magnification *= 1 + gesture->value();
        MindMapViewport next = m_viewport;
        next.scale = MindMapViewport::clampedScale(*m_pinchStart * m_magnification);
        setViewport(next);
        break;
    }
    // Ending the gesture clears the saved scale, so the next pinch starts from the current one.
    case Qt::EndNativeGesture:
        m_pinchStart.reset();
        break;
    default:
        break;
    }
    // Every native gesture is reported as handled, including types this switch ignores.
    return true;
}

} // namespace nimbral
