#pragma once

#include "viewstyle/TextColors.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace nimbral::ViewStyle {

using TextColors::font;
using TextColors::isDark;
using TextColors::primary;
using TextColors::secondary;

// Marks a widget's text as secondary; `applySecondary` colours every marked widget under `root`
// from the root's palette, again whenever the appearance changes.
void markSecondary(QWidget* widget);
// The thin material floating capsules stand on, light under dark text and dark under light text.
// Nothing blurs what lies behind it inside the window, so it is nearly opaque to keep that from
// showing through the capsule's text.
QColor material(const QPalette& palette);
void applySecondary(QWidget* root);
// A see-through view's palette made solid for a window of its own (a popover), which has nothing
// behind it to show through.
QPalette solid(const QPalette& palette);

} // namespace nimbral::ViewStyle
