#include "views/ViewStyle.h"

#include <QApplication>
#include <QWidget>

namespace nimbral::ViewStyle {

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
    return palette.color(QPalette::Window).lightness() < 128;
}

namespace {
constexpr const char* secondaryProperty = "nimbralSecondary";
} // namespace

void markSecondary(QWidget* widget) {
    widget->setProperty(secondaryProperty, true);
}

void applySecondary(QWidget* root) {
    const QColor color = secondary(root->palette());
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->property(secondaryProperty).toBool()) continue;
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, color);
        widget->setPalette(palette);
    }
}

} // namespace nimbral::ViewStyle
