/*
 * Lists the eight global shortcut lines with their translated labels and key combinations; every
 * row starts with inUse left false.
 */
#include "settings/ShortcutRow.h"

#include <QCoreApplication>

namespace nimbral {

QList<ShortcutRow> ShortcutRow::all() {
    // The last line's keys go through translate rather than QStringLiteral, so its text with
    // arrows and a slash can be reworded; the other keys are fixed strings.
    return {
        {QCoreApplication::translate("ShortcutRow", "Show or hide window"), QStringLiteral("Ctrl+Alt+N")},
        {QCoreApplication::translate("ShortcutRow", "Quick note"), QStringLiteral("Ctrl+Alt+K")},
        {QCoreApplication::translate("ShortcutRow", "Shrink to floating bubble"),
         QStringLiteral("Ctrl+Alt+H")},
        {QCoreApplication::translate("ShortcutRow", "Switch solid / glass"), QStringLiteral("Ctrl+Alt+G")},
        {QCoreApplication::translate("ShortcutRow", "Show or hide the sidebar"),
         QStringLiteral("Ctrl+Alt+L")},
        {QCoreApplication::translate("ShortcutRow", "Pin on top"), QStringLiteral("Ctrl+Alt+P")},
        {QCoreApplication::translate("ShortcutRow", "Click-through mode"), QStringLiteral("Ctrl+Alt+T")},
        {QCoreApplication::translate("ShortcutRow", "More or less opaque, up to solid"),
         QCoreApplication::translate("ShortcutRow", "Ctrl+Alt+↑ / ↓")},
    };
}

} // namespace nimbral
