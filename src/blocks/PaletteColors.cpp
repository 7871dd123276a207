/*
 * Resolves palette entries into colours for the light or dark look; an entry either names a
 * semantic system colour or carries its own components.
 */
#include "blocks/PaletteColors.h"

#include "prefs/Prefs.h"
#include "viewstyle/TextColors.h"

namespace nimbral::PaletteColors {

QColor resolve(const PaletteColor& entry, Appearance appearance) {
    // With no system name, the stored components are used as they are, whatever the look.
    if (entry.systemName.isEmpty())
        return QColor::fromRgbF(float(entry.custom.r), float(entry.custom.g), float(entry.custom.b),
                                float(entry.custom.a));
    const std::optional<SemanticColor> semantic = Color::semanticFromName(entry.systemName);
    // A name that is not a known semantic colour gives black.
    return semantic ? Color::named(*semantic).toQColor(appearance) : QColor(Qt::black);
}

Appearance appearanceOf(const Prefs* prefs, const QPalette& desktop) {
    // Without preferences, the mode counts as following the system.
    const AppearanceMode mode = prefs ? prefs->effectiveAppearance() : AppearanceMode::system;
    if (mode != AppearanceMode::system)
        return mode == AppearanceMode::dark ? Appearance::dark : Appearance::light;
    return TextColors::isDark(desktop) ? Appearance::dark : Appearance::light;
}

QColor primary(Appearance appearance, double opacity) {
    QColor color = appearance == Appearance::dark ? QColor(Qt::white) : QColor(Qt::black);
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace nimbral::PaletteColors
