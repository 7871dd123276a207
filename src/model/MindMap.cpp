/*
 * Edits a mind map's flat node list, where each node names its parent by id. Where a new child
 * goes depends on its depth: children of a root sit around it on an ellipse, and deeper ones go
 * into a column on the side away from the grandparent. descendants() underlies both removal and
 * recolouring.
 */
#include "model/MindMap.h"

#include <QHash>
#include <QtMath>

namespace nimbral::MindMap {
namespace {

const MindNode* find(const QList<MindNode>& nodes, const QUuid& id) {
    for (const MindNode& node : nodes)
        if (node.id == id) return &node;
    return nullptr;
}

qsizetype childCount(const QList<MindNode>& nodes, const QUuid& parent) {
    return std::count_if(nodes.begin(), nodes.end(),
                         [&](const MindNode& node) { return node.parent == parent; });
}

// Children of a root sit on an ellipse around it, 60 degrees apart, each in the next colour.
MindNode placedAroundRoot(const MindNode& root, qsizetype k) {
    // For k = 0 the angle is −30°, which puts the child about 208 to the right of the root and 75
    // lower in y. k = 6 comes back to that spot, and the colours cycle from 1 to 7.
    const double angle = qDegreesToRadians(double(k) * 60.0 - 30.0);
    MindNode child;
    child.x = root.x + 240.0 * std::cos(angle);
    child.y = root.y + 150.0 * std::sin(angle);
    child.colorIndex = (k % 7) + 1;
    return child;
}

// Deeper children stack in a column on the far side of their parent and keep the branch colour.
MindNode placedBeside(const QList<MindNode>& nodes, const MindNode& parent, qsizetype k) {
    // When no grandparent is found, the side follows the sign of the parent's own x; otherwise the
    // child goes away from the grandparent.
    double side = parent.x < 0 ? -1.0 : 1.0;
    if (const MindNode* grand = find(nodes, *parent.parent)) side = grand->x <= parent.x ? 1.0 : -1.0;
    MindNode child;
    child.x = parent.x + 200.0 * side;
    // The k-th child sits 54 below the previous one, starting 27 above the parent: k = 0 at −27, k
    // = 1 at +27.
    child.y = parent.y + 54.0 * double(k) - 27.0;
    child.colorIndex = parent.colorIndex;
    return child;
}

} // namespace

std::optional<QUuid> rootID(const QList<MindNode>& nodes) {
    for (const MindNode& node : nodes)
        if (!node.parent) return node.id;
    return std::nullopt;
}

QSet<QUuid> descendants(const QList<MindNode>& nodes, const QUuid& id) {
    // Breadth first over a child index: linear in the nodes, and the set stops a cycle.
    QMultiHash<QUuid, QUuid> children;
    for (const MindNode& node : nodes)
        if (node.parent) children.insert(*node.parent, node.id);
    QSet<QUuid> found{id};
    QList<QUuid> pending{id};
    while (!pending.isEmpty()) {
        const QUuid next = pending.takeLast();
        for (auto it = children.constFind(next); it != children.cend() && it.key() == next; ++it)
            if (!found.contains(it.value())) {
                found.insert(it.value());
                pending.append(it.value());
            }
    }
    return found;
}

QUuid addChild(QList<MindNode>& nodes, const std::optional<QUuid>& parentID, const QString& text) {
    // A parent id that is not in the list, or an empty list, leaves the child with no parent and
    // no placement, so it becomes a root.
    const std::optional<QUuid> target = parentID ? parentID : rootID(nodes);
    const MindNode* parent = target ? find(nodes, *target) : nullptr;
    MindNode child;
    if (parent) {
        const qsizetype k = childCount(nodes, parent->id);
        child = parent->parent ? placedBeside(nodes, *parent, k) : placedAroundRoot(*parent, k);
        child.parent = parent->id;
    }
    child.id = QUuid::createUuid();
    child.text = text;
    nodes.append(child);
    return child.id;
}

void removeNode(QList<MindNode>& nodes, const QUuid& id) {
    const MindNode* node = find(nodes, id);
    // Roots and unknown ids are left alone, so the map keeps its root.
    if (!node || !node->parent) return;
    const QSet<QUuid> branch = descendants(nodes, id);
    nodes.removeIf([&](const MindNode& n) { return branch.contains(n.id); });
}

void setBranchColor(QList<MindNode>& nodes, const QUuid& id, qint64 colorIndex) {
    if (!find(nodes, id)) return;
    const QSet<QUuid> branch = descendants(nodes, id);
    for (MindNode& node : nodes)
        if (branch.contains(node.id)) node.colorIndex = colorIndex;
}

} // namespace nimbral::MindMap
