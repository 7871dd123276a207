/*
 * Resolves the structured views' colours against a widget's palette. Semantic colours take the
 * dark or light appearance that isDark reports for that palette. The accent and unknown palette
 * entries fall back to the palette's highlight colour.
 */
#include "blocks/BlockStyle.h"

#include "prefs/Prefs.h"
#include "text/Color.h"

#include <QApplication>

namespace nimbral::BlockStyle {
namespace {

QColor named(SemanticColor color, const QPalette& palette) {
    return Color::named(color).toQColor(isDark(palette) ? Appearance::dark : Appearance::light);
}

} // namespace

QColor tertiary(const QPalette& palette) {
    return primary(palette, 0.3);
}

QColor green(const QPalette& palette) {
    return named(SemanticColor::systemGreen, palette);
}

QColor accent(const Prefs* prefs, const QPalette& palette) {
    if (prefs && prefs->hasColorAccent()) return prefs->accent();
    return palette.color(QPalette::Highlight);
}

// An entry with no system name is its own RGBA. A system name that matches no semantic colour
// falls back to the highlight, so a bad name still shows a colour.
QColor paletteColor(const PaletteColor& entry, const QPalette& palette) {
    if (entry.systemName.isEmpty())
        return QColor::fromRgbF(float(entry.custom.r), float(entry.custom.g), float(entry.custom.b),
                                float(entry.custom.a));
    const auto semantic = Color::semanticFromName(entry.systemName);
    return semantic ? named(*semantic, palette) : palette.color(QPalette::Highlight);
}

} // namespace nimbral::BlockStyle
