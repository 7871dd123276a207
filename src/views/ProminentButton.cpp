/*
 * Draws a pill-shaped push button itself, ignoring the widget style: it fills with the palette's
 * Highlight colour, darker while pressed and lighter under the mouse, and outlines itself while it
 * has focus. The label sits centred, or, when an icon is set, the icon and label are centred
 * together as one group. sizeHint is fixed in height and as wide as the label plus padding on both
 * sides.
 */
#include "views/ProminentButton.h"

#include "views/ViewStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace nimbral {

namespace {
constexpr int buttonHeight = 22;
constexpr int padding = 10;
constexpr int iconGap = 6;
} // namespace

ProminentButton::ProminentButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {
    setFont(ViewStyle::font(12, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
}

QSize ProminentButton::sizeHint() const {
    // A label 60 pixels wide gives a hint of 80 by 22.
    return {fontMetrics().horizontalAdvance(text()) + 2 * padding, buttonHeight};
}

void ProminentButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Highlight);
    if (isDown())
        fill = fill.darker(120);
    else if (underMouse())
        fill = fill.lighter(110);
    QPainterPath shape;
    // The one-pixel inset keeps the 1.5-pixel focus pen, drawn on this same path, inside the
    // widget; a radius of half the height makes the ends fully round.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        // The keyboard's place, outside the fill so it shows on any accent.
        painter.setPen(QPen(ViewStyle::primary(palette(), 0.5), 1.5));
        painter.drawPath(shape);
    }
    painter.setPen(ViewStyle::textOn(fill));
    if (icon().isNull()) {
        painter.drawText(rect(), Qt::AlignCenter, text());
        return;
    }
    // The symbol leads the label, the pair centred together.
    const int side = iconSize().height();
    const int width = side + iconGap + fontMetrics().horizontalAdvance(text());
    // With a 16-pixel icon and a 50-pixel label, the group is 72 wide, so the icon starts 36 left
    // of centre; the +1 sets it one pixel lower than exact centring.
    const QRect symbol(rect().center().x() - width / 2, rect().center().y() - side / 2 + 1, side, side);
    icon().paint(&painter, symbol);
    // The left edge is moved to the icon's right plus the gap, so the label starts 6 pixels after
    // the icon.
    painter.drawText(rect().adjusted(symbol.right() + iconGap - rect().left(), 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace nimbral
