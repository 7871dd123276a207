#include "app/LaunchShortcuts.h"

#include "app/AppSettings.h"
#include "app/HotKeyCenter.h"
#include "app/WindowCommands.h"
#include "prefs/Prefs.h"

#include <QPointer>

namespace nimbral {
namespace {

constexpr quint32 commandOption = 0x0100 | 0x0800;

} // namespace

const std::vector<LaunchShortcut>& LaunchShortcut::all() {
    static const std::vector<LaunchShortcut> shortcuts{
        {45, commandOption, QStringLiteral("Show or hide window"), &WindowCommands::toggleWindow},
        {40, commandOption, QStringLiteral("Quick note"), &WindowCommands::newText},
        {4, commandOption, QStringLiteral("Shrink to floating bubble"), &WindowCommands::toggleMini},
        {5, commandOption, QStringLiteral("Switch solid / glass"), nullptr,
         [](Prefs& p) { p.toggleSolid(); }},
        {37, commandOption, QStringLiteral("Show or hide the sidebar"), nullptr,
         [](Prefs& p) { p.setSidebarVisible(!p.sidebarVisible()); }},
        {35, commandOption, QStringLiteral("Pin on top"), nullptr,
         [](Prefs& p) { p.setPinned(!p.pinned()); }},
        {17, commandOption, QStringLiteral("Click-through mode"), nullptr,
         [](Prefs& p) { p.setClickThrough(!p.clickThrough()); }},
        {126, commandOption, QStringLiteral("More opaque"), nullptr, [](Prefs& p) { p.nudgeOpacity(0.1); }},
        {125, commandOption, QStringLiteral("More transparent"), nullptr,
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
        ids.push_back(center.registerHotKey(shortcut.keyCode, shortcut.modifiers, shortcut.description,
                                            std::move(handler)));
    }
    return ids;
}

std::vector<quint32> registerLaunchShortcuts(QObject* delegate) {
    return registerLaunchShortcuts(delegate, HotKeyCenter::shared(), AppSettings::prefs());
}

} // namespace nimbral
