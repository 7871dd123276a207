#pragma once

#include "viewstyle/TextColors.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace nimbral::ViewStyle {

using TextColors::font;
using TextColors::isDark;
using TextColors::material;
using TextColors::primary;
using TextColors::secondary;
using TextColors::solid;

// Marks a widget's text as secondary; `applySecondary` colours every marked widget under `root`
// from the root's palette, again whenever the appearance changes.
void markSecondary(QWidget* widget);
void applySecondary(QWidget* root);
// Text drawn on an accent fill: white on most accents, dark on a light one such as yellow.
QColor textOn(const QColor& fill);

} // namespace nimbral::ViewStyle
