#pragma once

#include <QString>

namespace nimbral {

// The application's light or dark look; stored as its text.
enum class AppearanceMode { system, light, dark };

QString appearanceModeText(AppearanceMode mode);
// Anything but "light" or "dark" (including "system") reads as system.
AppearanceMode appearanceModeFromText(const QString& text);

} // namespace nimbral
