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

} // namespace nimbral::ViewStyle
