#pragma once

#include "model/Folder.h"

namespace nimbral {

// One row of the flattened folder tree: the folder and how deep it sits below the starting point.
struct FolderItem {
    Folder folder;
    int depth = 0;
    bool operator==(const FolderItem&) const = default;
};

} // namespace nimbral
