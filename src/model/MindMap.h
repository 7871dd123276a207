#pragma once

#include "model/ContentRecords.h"

#include <QSet>

namespace nimbral {

// The operations on the node list of a mind map. A list from a synced file may hold nodes whose
// parent is missing or parent cycles; every operation here stays finite on such a list.
namespace MindMap {

// The first node without a parent.
std::optional<QUuid> rootID(const QList<MindNode>& nodes);
// The id itself and every node below it.
QSet<QUuid> descendants(const QList<MindNode>& nodes, const QUuid& id);
// Appends a node placed and coloured for its parent (the root when none is given) and returns its
// id; with no such parent it becomes a new root at the origin.
QUuid addChild(QList<MindNode>& nodes, const std::optional<QUuid>& parent, const QString& text);
// Removes a node that has a parent, with its whole branch; roots stay.
void removeNode(QList<MindNode>& nodes, const QUuid& id);
// Gives the node and its whole branch the palette colour.
void setBranchColor(QList<MindNode>& nodes, const QUuid& id, qint64 colorIndex);

} // namespace MindMap
} // namespace nimbral
