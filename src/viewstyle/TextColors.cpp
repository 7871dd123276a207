/*
 * Turns a palette into the fonts and text colours the views draw with. Every colour here is read
 * from the palette's WindowText role, and solid builds on material to make a popover's palette.
 */
#include "viewstyle/TextColors.h"

#include <QApplication>

namespace nimbral::TextColors {

QFont font(int pointSize, QFont::Weight weight) {
    QFont font = QApplication::font();
    font.setPixelSize(pointSize);
    font.setWeight(weight);
    return font;
}

QColor primary(const QPalette& palette, double opacity) {
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(float(opacity));
    return color;
}

QColor secondary(const QPalette& palette) {
    return primary(palette, 0.55);
}

bool isDark(const QPalette& palette) {
    // Light text means the dark look: white text has lightness 255 and passes, black text has 0
    // and fails.
    return palette.color(QPalette::WindowText).lightness() >= 128;
}

QColor material(const QPalette& palette) {
    // Black text gives the light fill (246, 246, 246) and white text the dark one (40, 40, 42),
    // both at 0.92 alpha.
    const bool darkText = palette.color(QPalette::WindowText).lightnessF() < 0.5;
    QColor thin = darkText ? QColor(246, 246, 246) : QColor(40, 40, 42);
    thin.setAlphaF(0.92f);
    return thin;
}

QPalette solid(const QPalette& palette) {
    // Every role is set again, so none falls back to the application's palette in the new window.
    QPalette opaque;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            opaque.setColor(g, r, palette.color(g, r));
        }
    QColor fill = material(palette);
    fill.setAlphaF(1.0f);
    // The setColor overload without a group sets every colour group, so active, inactive and
    // disabled windows share one opaque fill.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        opaque.setColor(role, fill);
    return opaque;
}

} // namespace nimbral::TextColors
