/*
 * Converts appearance modes to and from the text stored in preferences.
 */
#include "prefs/AppearanceMode.h"

namespace nimbral {

QString appearanceModeText(AppearanceMode mode) {
    switch (mode) {
    case AppearanceMode::light:
        return QStringLiteral("light");
    case AppearanceMode::dark:
        return QStringLiteral("dark");
    case AppearanceMode::system:
        // system falls through to the shared return, which also covers any value outside the enum.
        break;
    }
    return QStringLiteral("system");
}

AppearanceMode appearanceModeFromText(const QString& text) {
    if (text == QLatin1String("light")) return AppearanceMode::light;
    if (text == QLatin1String("dark")) return AppearanceMode::dark;
    return AppearanceMode::system;
}

} // namespace nimbral
