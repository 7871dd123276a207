#pragma once

#include <QHash>
#include <QList>
#include <QUuid>
#include <optional>

namespace nimbral {

// What reverses one applied organize proposal.
struct OrganizeUndo {
    // Each moved note's folder before the move; none when it was outside any folder.
    QHash<QUuid, std::optional<QUuid>> moves;
    // The folders applying made, in the order it made them.
    QList<QUuid> createdFolders;

    bool operator==(const OrganizeUndo&) const = default;
};

} // namespace nimbral
