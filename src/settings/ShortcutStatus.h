#pragma once

#include "settings/ShortcutRow.h"

namespace nimbral {

// What the settings show about the global shortcuts.
struct ShortcutStatus {
    QList<ShortcutRow> rows = ShortcutRow::all();
    // In a Wayland session without the shortcuts portal the desktop has to bind the keys itself.
    bool needsDesktopBinding = false;
};

} // namespace nimbral
