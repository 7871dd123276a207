/*
 * Draws a checkable round colour button. The circle is centred in a fixed square a little wider
 * than its diameter and filled with its own colour or the palette's text colour. Its outline is
 * darker and thicker while checked, and a swatch without a colour gets a bold "A" in the window
 * colour.
 */
#include "settings/Swatch.h"

#include <QPainter>

namespace nimbral {

Swatch::Swatch(std::optional<QColor> color, int diameter, qreal selectedOutline, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(std::move(color))
    , m_diameter(diameter)
    , m_selectedOutline(selectedOutline) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // sizeHint reads m_diameter, which is set by then; a diameter of 20 gives a fixed 26 by 26
    // square.
    setFixedSize(sizeHint());
}

QSize Swatch::sizeHint() const {
    // Room for the thick outline outside the circle.
    const int side = m_diameter + 6;
    return {side, side};
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    const QRectF circle = QRectF(0, 0, m_diameter, m_diameter)
                              .translated((width() - m_diameter) / 2.0, (height() - m_diameter) / 2.0);
    painter.setBrush(m_color.value_or(colors.color(QPalette::WindowText)));
    QColor outline = colors.color(QPalette::WindowText);
    // The checked outline is nearly opaque, the unchecked one faint.
    outline.setAlphaF(isChecked() ? 0.85 : 0.25);
    // A pen straddles the circle's edge, so half its width lies outside it; the six extra pixels
    // of sizeHint leave three on each side.
    painter.setPen(QPen(outline, outlineWidth()));
    painter.drawEllipse(circle);
    if (!m_color) {
        QFont letter = font();
        letter.setPixelSize(11);
        letter.setBold(true);
        painter.setFont(letter);
        // The letter uses the window colour so it stands out against the text-coloured fill.
        painter.setPen(colors.color(QPalette::Window));
        painter.drawText(circle, Qt::AlignCenter, QStringLiteral("A"));
    }
}

} // namespace nimbral
