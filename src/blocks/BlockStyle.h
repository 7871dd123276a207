#pragma once

#include "model/Palette.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace nimbral {
class Prefs;
}

// Fonts and colours of the structured views, resolved against the widget's palette.
namespace nimbral::BlockStyle {

// The system font at a pixel size equal to its point size.
QFont font(int pointSize, QFont::Weight weight = QFont::Normal);
bool isDark(const QPalette& palette);
// The primary text colour at an opacity; the secondary and tertiary text colours.
QColor primary(const QPalette& palette, double opacity = 1.0);
QColor secondary(const QPalette& palette);
QColor tertiary(const QPalette& palette);
QColor green(const QPalette& palette);
// The user's accent, or the selection colour when there are no preferences or no colour accent.
QColor accent(const Prefs* prefs, const QPalette& palette);
// An entry of a palette list in the widget's appearance.
QColor paletteColor(const PaletteColor& entry, const QPalette& palette);

} // namespace nimbral::BlockStyle
