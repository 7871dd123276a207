/*
 * Turns a US-layout virtual key code and modifier mask into an X11 key symbol with a set of
 * modifier flags, and writes that set back out as a desktop trigger string. fromVirtualKey looks
 * the code up in a fixed key table and maps each mask bit through modifierBits. trigger walks the
 * same modifierBits, so its modifier names always come in that array's order, whatever order the
 * bits were set in.
 */
#include "hotkeys/HotKeyChord.h"

#include <array>

namespace nimbral {
namespace {

// One row of the key table: the virtual code, the key symbol's name as trigger() prints it, and
// the key symbol itself.
struct VirtualKey {
    quint32 code;
    const char* name;
    quint32 keysym;
};

// US-layout virtual key codes. Latin letters, digits and space have their character code as key
// symbol.
constexpr std::array virtualKeys{
    VirtualKey{0, "a", 'a'},          VirtualKey{1, "s", 's'},          VirtualKey{2, "d", 'd'},
    VirtualKey{3, "f", 'f'},          VirtualKey{4, "h", 'h'},          VirtualKey{5, "g", 'g'},
    VirtualKey{6, "z", 'z'},          VirtualKey{7, "x", 'x'},          VirtualKey{8, "c", 'c'},
    VirtualKey{9, "v", 'v'},          VirtualKey{11, "b", 'b'},         VirtualKey{12, "q", 'q'},
    VirtualKey{13, "w", 'w'},         VirtualKey{14, "e", 'e'},         VirtualKey{15, "r", 'r'},
    VirtualKey{16, "y", 'y'},         VirtualKey{17, "t", 't'},         VirtualKey{18, "1", '1'},
    VirtualKey{19, "2", '2'},         VirtualKey{20, "3", '3'},         VirtualKey{21, "4", '4'},
    VirtualKey{22, "6", '6'},         VirtualKey{23, "5", '5'},         VirtualKey{25, "9", '9'},
    VirtualKey{26, "7", '7'},         VirtualKey{28, "8", '8'},         VirtualKey{29, "0", '0'},
    VirtualKey{31, "o", 'o'},         VirtualKey{32, "u", 'u'},         VirtualKey{34, "i", 'i'},
    VirtualKey{35, "p", 'p'},         VirtualKey{36, "Return", 0xff0d}, VirtualKey{37, "l", 'l'},
    VirtualKey{38, "j", 'j'},         VirtualKey{40, "k", 'k'},         VirtualKey{45, "n", 'n'},
    VirtualKey{46, "m", 'm'},         VirtualKey{48, "Tab", 0xff09},    VirtualKey{49, "space", ' '},
    VirtualKey{53, "Escape", 0xff1b}, VirtualKey{123, "Left", 0xff51},  VirtualKey{124, "Right", 0xff53},
    VirtualKey{125, "Down", 0xff54},  VirtualKey{126, "Up", 0xff52},
};

// Ties one bit of the virtual modifier mask to the chord's modifier flag and to the name that flag
// takes in trigger text.
struct ModifierBit {
    quint32 virtualMask;
    HotKeyChord::Modifier modifier;
    const char* triggerName;
};

// The order of this array fixes the order of names in trigger(). For mask 0x0900 (command plus
// option), the text reads "CTRL+ALT+" whichever bit is tested first.
constexpr std::array modifierBits{
    ModifierBit{0x0200, HotKeyChord::shift, "SHIFT"},
    ModifierBit{0x0100, HotKeyChord::control, "CTRL"},
    ModifierBit{0x0800, HotKeyChord::alt, "ALT"},
    ModifierBit{0x1000, HotKeyChord::super, "LOGO"},
};

} // namespace

// Linear search of the table. Codes the table lacks, such as 10 or 24, give nothing, and mask bits
// outside modifierBits are dropped. Example: (45, 0x0900) gives key symbol 'n', name "n" and
// modifiers control|alt.
std::optional<HotKeyChord> HotKeyChord::fromVirtualKey(quint32 keyCode, quint32 modifierMask) {
    for (const VirtualKey& key : virtualKeys) {
        if (key.code != keyCode) continue;
        HotKeyChord chord{key.keysym, QString::fromLatin1(key.name), 0};
        for (const ModifierBit& bit : modifierBits)
            if (modifierMask & bit.virtualMask) chord.modifiers |= bit.modifier;
        return chord;
    }
    return std::nullopt;
}

// For the chord above this gives "CTRL+ALT+n". With no modifiers it is just the key name, for
// example "Up".
QString HotKeyChord::trigger() const {
    QString text;
    for (const ModifierBit& bit : modifierBits)
        if (modifiers & bit.modifier) text += QLatin1String(bit.triggerName) + QLatin1Char('+');
    return text + keyName;
}

} // namespace nimbral
