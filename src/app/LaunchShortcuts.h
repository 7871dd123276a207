#pragma once

#include <QString>
#include <vector>

class QObject;

namespace nimbral {

class HotKeyCenter;
class Prefs;
class WindowCommands;

// One of the global shortcuts registered at launch. Each runs either a window command of the
// application delegate or a change of the preferences.
struct LaunchShortcut {
    quint32 keyCode;   // US-layout virtual key code
    quint32 modifiers; // virtual modifier mask
    QString description;
    void (WindowCommands::*command)() = nullptr;
    void (*prefsAction)(Prefs&) = nullptr;

    // The nine shortcuts, in the order they are registered.
    static const std::vector<LaunchShortcut>& all();
};

// Registers the shortcuts in order and returns their identifiers. Each callback holds its target
// weakly and does nothing once it is gone; until a delegate that implements WindowCommands is
// given, the window commands do nothing.
std::vector<quint32> registerLaunchShortcuts(QObject* delegate, HotKeyCenter& center, Prefs& prefs);
// The same on the shared registry and preferences.
std::vector<quint32> registerLaunchShortcuts(QObject* delegate);

} // namespace nimbral
