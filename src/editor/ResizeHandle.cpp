/*
 * Draws a small capsule and turns vertical drags into new block heights through the `height` and
 * `setHeight` callbacks. A press records the global Y; moves do nothing until the pointer is 10
 * points away, then the current height is captured and each move sets start height plus travel,
 * clamped to 160–1400. For example, a start of 300 dragged down 25 gives 325, and dragged up 200
 * gives 160. Release clears both values, ending the drag.
 */
#include "editor/ResizeHandle.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace nimbral {

ResizeHandle::ResizeHandle(QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::SizeVerCursor);
    setToolTip(QCoreApplication::translate("ResizeHandle", "Drag to resize"));
    setAccessibleName(QCoreApplication::translate("ResizeHandle", "Drag to resize"));
}

double ResizeHandle::clamped(double height) {
    return std::clamp(height, minimumHeight, maximumHeight);
}

void ResizeHandle::setHovered(bool hovered) {
    if (hovered == m_hovered) return;
    m_hovered = hovered;
    update();
}

void ResizeHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(m_hovered ? 0.25 : 0.10);
    // A 40 by 4 capsule centred in the strip, its radius half its height.
    const QRectF capsule(width() / 2.0 - 20, height() / 2.0 - 2, 40, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(capsule, 2, 2);
}

void ResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Global coordinates, because the handle itself moves as the block's height changes and local
    // positions would shift under the pointer.
    m_pressY = event->globalPosition().y();
    event->accept();
}

void ResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    // Moves without a left-button press, or before both callbacks are set, are ignored.
    if (!m_pressY || !height || !setHeight) return;
    const double translation = event->globalPosition().y() - *m_pressY;
    if (!m_resizeStart) {
        if (std::abs(translation) < dragThreshold) return;
        // Captured only once the threshold is passed, so a click without a drag never reads or
        // sets the height.
        m_resizeStart = height();
    }
    setHeight(clamped(*m_resizeStart + translation));
}

void ResizeHandle::mouseReleaseEvent(QMouseEvent*) {
    m_pressY.reset();
    m_resizeStart.reset();
}

} // namespace nimbral
