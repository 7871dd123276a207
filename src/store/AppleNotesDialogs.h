#pragma once

#include "store/Alert.h"

#include <QString>
#include <functional>
#include <optional>

namespace nimbral {

// What the Apple Notes import asks of the views: its alerts, and the Notes database file to read
// where Notes itself cannot be asked (nothing when the user cancels the choice).
struct AppleNotesDialogs {
    AlertPresenter present;
    std::function<std::optional<QString>()> chooseDatabase;
};

} // namespace nimbral
