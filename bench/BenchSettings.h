#pragma once

#include "platform/UserDefaults.h"
#include "prefs/Prefs.h"

namespace nimbral::bench {

// The user defaults and preferences of a benchmark program's stores, in its private config folder.
struct Settings {
    UserDefaults defaults{UserDefaults::userFile()};
    Prefs prefs{defaults};
};

inline Settings& settings() {
    static Settings shared;
    return shared;
}

} // namespace nimbral::bench
