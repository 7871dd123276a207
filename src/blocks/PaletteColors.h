#pragma once

#include "model/Palette.h"
#include "text/Color.h"

#include <QColor>
#include <QPalette>

namespace nimbral {

class Prefs;

// Turns palette entries into colours for the light or dark look the views are shown in.
namespace PaletteColors {

QColor resolve(const PaletteColor& entry, Appearance appearance);
// Dark when the preferences ask for it, or when they follow the system and the desktop is dark.
Appearance appearanceOf(const Prefs* prefs, const QPalette& desktop);
// The primary text colour of the look, at an opacity.
QColor primary(Appearance appearance, double opacity);

} // namespace PaletteColors
} // namespace nimbral
