#pragma once

#include "platform/UserDefaults.h"
#include "prefs/Prefs.h"

#include <QTemporaryDir>

namespace nimbral::test {

// User defaults and preferences of one test alone, in a file of their own, so that no test sees
// what another stored.
struct TestSettings {
    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.json"))};
    Prefs prefs{defaults};
};

} // namespace nimbral::test
