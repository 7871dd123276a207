#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace nimbral::ViewStyle {

// The system font at a pixel size equal to its point size, so a 13-point title is 13 pixels.
QFont font(int pointSize, QFont::Weight weight = QFont::Normal);
// The primary text colour at an opacity.
QColor primary(const QPalette& palette, double opacity = 1.0);
QColor secondary(const QPalette& palette);
bool isDark(const QPalette& palette);
// Marks a widget's text as secondary; `applySecondary` colours every marked widget under `root`
// from the root's palette, again whenever the appearance changes.
void markSecondary(QWidget* widget);
void applySecondary(QWidget* root);

} // namespace nimbral::ViewStyle
