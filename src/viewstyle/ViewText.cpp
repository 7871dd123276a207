/*
 * Builds the labels of panels and dialogs: sized copies a base font at a pixel size, label makes a
 * word-wrapping QLabel, and setColor recolours one afterwards.
 */
#include "viewstyle/ViewText.h"

#include <QLabel>

namespace nimbral::ViewText {

QFont sized(const QFont& base, int pixels, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QLabel* label(const QString& text, const QFont& font, QWidget* parent, const QString& name) {
    auto* made = new QLabel(text, parent);
    made->setFont(font);
    made->setWordWrap(true);
    made->setObjectName(name);
    return made;
}

void setColor(QLabel* label, const QColor& color) {
    // Only WindowText changes, on a copy of the label's own palette, so its other roles stay as
    // they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QColor secondary(const QPalette& palette) {
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.6);
    return color;
}

QColor problem() {
    return QColor(0xd7, 0x2d, 0x2d);
}

} // namespace nimbral::ViewText
