#pragma once

#include <QString>
#include <optional>

namespace nimbral {

// A key combination as the desktop knows it: an X11 key symbol and its modifiers.
struct HotKeyChord {
    enum Modifier : quint8 { shift = 1, control = 2, alt = 4, super = 8 };

    quint32 keysym = 0;
    QString keyName; // the key symbol's name, "n" or "Up"
    quint8 modifiers = 0;

    // From a US-layout virtual key code and modifier mask of the program's shortcut table, with
    // command as Ctrl, option as Alt and control as Super. Nothing for a key the table lacks.
    static std::optional<HotKeyChord> fromVirtualKey(quint32 keyCode, quint32 modifierMask);

    // The trigger in the form of the desktop's shortcut settings, "CTRL+ALT+n".
    QString trigger() const;
};

} // namespace nimbral
