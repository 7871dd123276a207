/*
 * Builds the fixed table of global launch shortcuts and registers each entry with a hot-key
 * registry as a callback. An entry with a window command calls that member function on the
 * delegate, which is cast to WindowCommands only when the key fires. An entry without one runs its
 * preferences action on the Prefs object. Both kinds of callback hold their target through a
 * QPointer, so a deleted delegate or Prefs makes the shortcut do nothing. The identifiers come
 * back in table order.
 */
#include "app/LaunchShortcuts.h"

#include "app/AppSettings.h"
#include "app/WindowCommands.h"
#include "hotkeys/HotKeyCenter.h"
#include "prefs/Prefs.h"

#include <QCoreApplication>
#include <QPointer>

namespace nimbral {
namespace {

// The one modifier mask that all nine shortcuts share, made of two bits and handed to the registry
// unchanged.
constexpr quint32 commandOption = 0x0100 | 0x0800;

} // namespace

const std::vector<LaunchShortcut>& LaunchShortcut::all() {
    // A function-local static is built on the first call, so the descriptions are translated with
    // the translator installed at that moment; a translation installed later leaves them as they
    // were.
    static const std::vector<LaunchShortcut> shortcuts{
        {45, commandOption, QCoreApplication::translate("LaunchShortcut", "Show or hide window"),
         &WindowCommands::toggleWindow},
        {40, commandOption, QCoreApplication::translate("LaunchShortcut", "Quick note"),
         &WindowCommands::newText},
        {4, commandOption, QCoreApplication::translate("LaunchShortcut", "Shrink to floating bubble"),
         &WindowCommands::toggleMini},
        {5, commandOption, QCoreApplication::translate("LaunchShortcut", "Switch solid / glass"), nullptr,
         [](Prefs& p) { p.toggleSolid(); }},
        {37, commandOption, QCoreApplication::translate("LaunchShortcut", "Show or hide the sidebar"),
         nullptr, [](Prefs& p) { p.setSidebarVisible(!p.sidebarVisible()); }},
        {35, commandOption, QCoreApplication::translate("LaunchShortcut", "Pin on top"), nullptr,
         [](Prefs& p) { p.setPinned(!p.pinned()); }},
        {17, commandOption, QCoreApplication::translate("LaunchShortcut", "Click-through mode"), nullptr,
         [](Prefs& p) { p.setClickThrough(!p.clickThrough()); }},
        {126, commandOption, QCoreApplication::translate("LaunchShortcut", "More opaque"), nullptr,
         [](Prefs& p) { p.nudgeOpacity(0.1); }},
        {125, commandOption, QCoreApplication::translate("LaunchShortcut", "More transparent"), nullptr,
         [](Prefs& p) { p.nudgeOpacity(-0.1); }},
    };
    return shortcuts;
}

std::vector<quint32> registerLaunchShortcuts(QObject* delegate, HotKeyCenter& center, Prefs& prefs) {
    std::vector<quint32> ids;
    for (const LaunchShortcut& shortcut : LaunchShortcut::all()) {
        HotKeyCenter::Handler handler;
        if (shortcut.command) {
            handler = [delegate = QPointer(delegate), command = shortcut.command] {
                if (auto* commands = qobject_cast<WindowCommands*>(delegate.data())) (commands->*command)();
            };
        } else {
            handler = [prefs = QPointer(&prefs), action = shortcut.prefsAction] {
                if (prefs) action(*prefs);
            };
        }
        // One identifier is pushed per entry in the order of all(), so ids[i] belongs to all()[i].
        ids.push_back(center.registerHotKey(shortcut.keyCode, shortcut.modifiers, shortcut.description,
                                            std::move(handler)));
    }
    return ids;
}

std::vector<quint32> registerLaunchShortcuts(QObject* delegate) {
    return registerLaunchShortcuts(delegate, HotKeyCenter::shared(), AppSettings::prefs());
}

} // namespace nimbral
