#pragma once

#include "store/Alert.h"

#include <optional>

namespace nimbral {

// The question asked before a folder is deleted. `parentName` is the name of the folder its notes
// move to, absent when they end up outside any folder; only "Delete Folder" runs `deleteFolder`.
Alert deleteFolderAlert(const QString& name, const std::optional<QString>& parentName,
                        std::function<void()> deleteFolder);

} // namespace nimbral
