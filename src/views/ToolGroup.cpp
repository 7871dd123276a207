/*
 * Lays out added buttons in a tight horizontal row and paints a rounded capsule behind them,
 * tinted from the palette's text colour.
 */
#include "views/ToolGroup.h"

#include <QHBoxLayout>
#include <QPainter>

namespace nimbral {

ToolGroup::ToolGroup(QWidget* parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this)) {
    m_row->setContentsMargins(5, 3, 5, 3);
    m_row->setSpacing(1);
}

void ToolGroup::add(QWidget* button) {
    m_row->addWidget(button);
}

void ToolGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    QColor outline = fill;
    // The capsule takes a faint fill and outline from the text colour, so it shows in both light
    // and dark looks.
    fill.setAlphaF(0.06);
    outline.setAlphaF(0.09);
    // The half-point inset centres the 1-point pen on pixels, so the outline is not clipped at the
    // widget's edges.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    // A radius of half the height makes both ends fully round.
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
}

} // namespace nimbral
