#include "settings/WindowModeNote.h"

#include <QCoreApplication>

namespace nimbral::WindowModeNote {

QString text(const QString& platformName) {
    if (!platformName.startsWith(QLatin1String("wayland"))) return {};
    // Click-through stays: an empty input region is plain Wayland, honoured by every compositor.
    return QCoreApplication::translate(
        "WindowModeNote", "On Wayland the desktop decides which windows stay on top and on every "
                          "workspace, so Pin on Top has no effect here. Click-through works as "
                          "anywhere else.");
}

} // namespace nimbral::WindowModeNote
