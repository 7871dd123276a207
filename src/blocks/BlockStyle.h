#pragma once

#include "model/Palette.h"
#include "viewstyle/TextColors.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace nimbral {
class Prefs;
}

// Fonts and colours of the structured views, resolved against the widget's palette.
namespace nimbral::BlockStyle {

using TextColors::font;
using TextColors::isDark;
using TextColors::primary;
using TextColors::secondary;
QColor tertiary(const QPalette& palette);
QColor green(const QPalette& palette);
// The user's accent, or the selection colour when there are no preferences or no colour accent.
QColor accent(const Prefs* prefs, const QPalette& palette);
// An entry of a palette list in the widget's appearance.
QColor paletteColor(const PaletteColor& entry, const QPalette& palette);

} // namespace nimbral::BlockStyle
