#pragma once

#include "hotkeys/HotKeyChord.h"

#include <QString>
#include <functional>
#include <memory>

namespace nimbral {

// The desktop service that delivers system-wide key combinations to the program.
class HotKeyBackend {
public:
    // Called with a registration's identifier when its combination is pressed.
    using Pressed = std::function<void(quint32 id)>;
    // Called once per registration with its outcome, at once or when the desktop answers.
    using Outcome = std::function<void(bool registered)>;

    virtual ~HotKeyBackend() = default;

    // Asks for the combination under the identifier; the description names it in the desktop's
    // shortcut settings.
    virtual void grab(quint32 id, const HotKeyChord& chord, const QString& description, Outcome outcome) = 0;

    // The backend of this session: the desktop portal in a Wayland session, X11 key grabs on an X
    // server, otherwise none.
    static std::unique_ptr<HotKeyBackend> forSession(Pressed pressed);
    // Whether the session is a Wayland one, where only the desktop portal gives global shortcuts.
    static bool waylandSession();
};

} // namespace nimbral
