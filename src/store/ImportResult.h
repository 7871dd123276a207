#pragma once

#include <QStringList>
#include <QUuid>
#include <optional>

namespace nimbral {

// The running tally of one import.
struct ImportResult {
    int added = 0;                   // notes added to the store
    int alreadyThere = 0;            // notes skipped because one with their sourceID exists
    int locked = 0;                  // locked notes skipped
    QStringList unreadable;          // the source's files that could not be read, with the reason
    std::optional<QUuid> rootFolder; // the folder to open afterwards: the "Apple Notes" folder
    bool operator==(const ImportResult&) const = default;
};

} // namespace nimbral
