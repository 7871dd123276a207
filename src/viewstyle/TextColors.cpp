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
    return palette.color(QPalette::WindowText).lightness() >= 128;
}

} // namespace nimbral::TextColors
