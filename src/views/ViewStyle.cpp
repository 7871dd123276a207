#include "views/ViewStyle.h"

#include <QApplication>
#include <QWidget>

namespace nimbral::ViewStyle {

namespace {
constexpr const char* secondaryProperty = "nimbralSecondary";
} // namespace

void markSecondary(QWidget* widget) {
    widget->setProperty(secondaryProperty, true);
}

QColor material(const QPalette& palette) {
    const bool darkText = palette.color(QPalette::WindowText).lightnessF() < 0.5;
    QColor thin = darkText ? QColor(246, 246, 246) : QColor(40, 40, 42);
    thin.setAlphaF(0.92f);
    return thin;
}

QPalette solid(const QPalette& palette) {
    // Every role is set again, so none falls back to the application's palette in the new window.
    QPalette opaque;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            opaque.setColor(g, r, palette.color(g, r));
        }
    QColor fill = material(palette);
    fill.setAlphaF(1.0f);
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        opaque.setColor(role, fill);
    return opaque;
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
