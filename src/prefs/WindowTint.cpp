/*
 * Builds the fixed list of window tints on the first call and returns that same list on every
 * later call; the stored tint index counts positions in it, so reordering entries changes what
 * saved indexes mean. Each name is only marked for translation under the "WindowTint" context and
 * is translated where it is shown. The last entry has neither a colour nor a look preference.
 */
#include "prefs/WindowTint.h"

namespace nimbral {

const std::vector<WindowTint>& WindowTint::all() {
    static const std::vector<WindowTint> tints{
        {QStringLiteral(QT_TRANSLATE_NOOP("WindowTint", "Graphite")), QColor::fromRgbF(0.13f, 0.13f, 0.15f),
         false},
        {QStringLiteral(QT_TRANSLATE_NOOP("WindowTint", "Paper")), QColor::fromRgbF(1.0f, 1.0f, 1.0f), true},
        {QStringLiteral(QT_TRANSLATE_NOOP("WindowTint", "Sticky")), QColor::fromRgbF(1.0f, 0.9f, 0.48f),
         true},
        {QStringLiteral(QT_TRANSLATE_NOOP("WindowTint", "Mint")), QColor::fromRgbF(0.7f, 0.94f, 0.82f), true},
        {QStringLiteral(QT_TRANSLATE_NOOP("WindowTint", "Sky")), QColor::fromRgbF(0.72f, 0.85f, 1.0f), true},
        {QStringLiteral(QT_TRANSLATE_NOOP("WindowTint", "Rose")), QColor::fromRgbF(1.0f, 0.78f, 0.83f), true},
        {QStringLiteral(QT_TRANSLATE_NOOP("WindowTint", "Lavender")), QColor::fromRgbF(0.84f, 0.79f, 1.0f),
         true},
        {QStringLiteral(QT_TRANSLATE_NOOP("WindowTint", "System")), std::nullopt, std::nullopt},
    };
    return tints;
}

} // namespace nimbral
