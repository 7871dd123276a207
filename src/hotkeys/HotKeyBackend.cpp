#include "hotkeys/HotKeyBackend.h"

#include "hotkeys/PortalHotKeyBackend.h"
#include "hotkeys/X11HotKeyBackend.h"

namespace nimbral {

bool HotKeyBackend::waylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::unique_ptr<HotKeyBackend> HotKeyBackend::forSession(Pressed pressed) {
    // Under Wayland an X11 grab through XWayland only sees keys while an X11 window has focus.
    if (waylandSession())
        return std::make_unique<PortalHotKeyBackend>(QDBusConnection::sessionBus(), std::move(pressed));
    return X11HotKeyBackend::create(std::move(pressed));
}

} // namespace nimbral
