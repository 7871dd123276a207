#pragma once

#include <QString>

namespace nimbral::WindowModeNote {

// What the settings say about the window modes the windowing system keeps to itself, for Qt's
// platform `platformName`: a native Wayland client cannot keep its window above the others or on
// every workspace, so pinning does nothing there. Empty where every mode works.
QString text(const QString& platformName);

} // namespace nimbral::WindowModeNote
