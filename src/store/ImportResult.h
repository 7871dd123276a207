#pragma once

#include <QUuid>
#include <optional>

namespace nimbral {

// The running tally of one Apple Notes import.
struct ImportResult {
    int added = 0;                   // notes added to the store
    int alreadyThere = 0;            // notes skipped because one with their sourceID exists
    int locked = 0;                  // locked notes skipped
    std::optional<QUuid> rootFolder; // the "Apple Notes" folder
    bool operator==(const ImportResult&) const = default;
};

} // namespace nimbral
