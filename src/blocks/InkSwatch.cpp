/*
 * Paints an ink swatch button as a rimmed dot and adds an accent ring only while the button is
 * checked.
 */
#include "blocks/InkSwatch.h"

#include <QPainter>

namespace nimbral {

InkSwatch::InkSwatch(QColor color, QColor accent, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(std::move(color))
    , m_accent(std::move(accent)) {
    setFixedSize(24, 24);
    setFocusPolicy(Qt::TabFocus);
    setCheckable(true);
}

void InkSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor rim = palette().color(QPalette::WindowText);
    rim.setAlphaF(0.3f);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(m_color);
    // The 16-unit dot is centred in the fixed 24×24 widget, leaving room for the 22-unit ring
    // drawn with a 2-wide pen.
    painter.drawEllipse(QRectF(4, 4, 16, 16));
    if (!isChecked()) return;
    painter.setPen(QPen(m_accent, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(1, 1, 22, 22));
}

} // namespace nimbral
