#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

// The fonts and semantic text colours every view draws with, resolved against a widget's palette.
namespace nimbral::TextColors {

// The system font at a pixel size equal to its point size, so a 13-point title is 13 pixels.
QFont font(int pointSize, QFont::Weight weight = QFont::Normal);
// The primary text colour at an opacity; the secondary text colour.
QColor primary(const QPalette& palette, double opacity = 1.0);
QColor secondary(const QPalette& palette);
// Whether the palette is of the dark look: told by its text, which is light there, because the
// window role of a see-through view is transparent.
bool isDark(const QPalette& palette);
// The thin material floating capsules stand on, light under dark text and dark under light text.
// Nothing blurs what lies behind it inside the window, so it is nearly opaque to keep that from
// showing through the capsule's text.
QColor material(const QPalette& palette);
// A see-through view's palette made solid for a window of its own (a popover), which has nothing
// behind it to show through.
QPalette solid(const QPalette& palette);

} // namespace nimbral::TextColors
