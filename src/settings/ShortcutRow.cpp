#include "settings/ShortcutRow.h"

namespace nimbral {

QList<ShortcutRow> ShortcutRow::all() {
    return {
        {QStringLiteral("Show or hide window"), QStringLiteral("Ctrl+Alt+N")},
        {QStringLiteral("Quick note"), QStringLiteral("Ctrl+Alt+K")},
        {QStringLiteral("Shrink to floating bubble"), QStringLiteral("Ctrl+Alt+H")},
        {QStringLiteral("Switch solid / glass"), QStringLiteral("Ctrl+Alt+G")},
        {QStringLiteral("Show or hide the sidebar"), QStringLiteral("Ctrl+Alt+L")},
        {QStringLiteral("Pin on top"), QStringLiteral("Ctrl+Alt+P")},
        {QStringLiteral("Click-through mode"), QStringLiteral("Ctrl+Alt+T")},
        {QStringLiteral("More or less opaque, up to solid"), QStringLiteral("Ctrl+Alt+↑ / ↓")},
    };
}

} // namespace nimbral
