/*
 * Paints a swatch button as a filled circle with a faint outline in the window's text colour. The
 * fill colour is resolved for the palette's light or dark appearance, and a highlight ring is
 * added while the swatch has keyboard focus.
 */
#include "views/ColorSwatch.h"

#include "views/ViewStyle.h"

#include <QPainter>

namespace nimbral {

ColorSwatch::ColorSwatch(const Color& color, const QString& name, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(color) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // The size is fixed at the 20 by 20 hint.
    setFixedSize(sizeHint());
    setToolTip(name);
    setAccessibleName(name);
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    const Appearance appearance = ViewStyle::isDark(palette()) ? Appearance::dark : Appearance::light;
    QColor outline = text;
    outline.setAlphaF(0.25);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(m_color.toQColor(appearance));
    // The half-pixel inset keeps the one-pixel outline inside the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

} // namespace nimbral
