#pragma once

#include "settings/ShortcutStatus.h"

#include <vector>

namespace nimbral {

class HotKeyCenter;

namespace SettingsShortcuts {

// What the settings show of the shortcuts registered at launch (`ids`, in the launch order): a line
// is in use when a registration behind it failed, and in a Wayland session where none could be had
// (no shortcuts portal) the desktop has to bind the keys itself.
ShortcutStatus status(const HotKeyCenter& center, const std::vector<quint32>& ids, bool waylandSession);

} // namespace SettingsShortcuts
} // namespace nimbral
