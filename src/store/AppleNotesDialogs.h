#pragma once

#include "store/Alert.h"

#include <QString>
#include <functional>
#include <optional>

namespace nimbral {

// What the imports and the export ask of the views: their alerts, the Notes database file to read
// where Notes itself cannot be asked, and a folder to read or write, chosen with a caption from a
// starting folder (nothing when the user cancels a choice).
struct AppleNotesDialogs {
    AlertPresenter present;
    std::function<std::optional<QString>()> chooseDatabase;
    std::function<std::optional<QString>(const QString& caption, const QString& start)> chooseFolder;
};

} // namespace nimbral
