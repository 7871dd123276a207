/*
 * Tags widgets through a dynamic property and then colours the tagged ones. markSecondary has to
 * be called before applySecondary, which walks every descendant of the root on each call.
 */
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

void applySecondary(QWidget* root) {
    const QColor color = secondary(root->palette());
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // An unmarked widget has no such property, so toBool on the invalid value is false and the
        // widget is skipped.
        if (!widget->property(secondaryProperty).toBool()) continue;
        QPalette palette = widget->palette();
        // Only WindowText changes. Because findChildren returns descendants only, the root itself
        // is never recoloured.
        palette.setColor(QPalette::WindowText, color);
        widget->setPalette(palette);
    }
}

QColor textOn(const QColor& fill) {
    // This uses the Rec. 601 luma weights: pure yellow gives 0.886 and gets black text at alpha
    // 217, while pure blue gives 0.114 and gets white.
    const double luma = 0.299 * fill.redF() + 0.587 * fill.greenF() + 0.114 * fill.blueF();
    return luma > 0.65 ? QColor(0, 0, 0, 217) : QColor(Qt::white);
}

} // namespace nimbral::ViewStyle
