/*
 * Implements dragging by a handle. press records where a left-button press happened, and release
 * hands that point back and clears it. move turns the press into a QDrag once the pointer has
 * travelled the platform drag distance from a press inside the handle. The static preview renders
 * the text pixmap that follows the pointer.
 */
#include "blocks/HandleDrag.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace nimbral {

void HandleDrag::press(const QMouseEvent& event) {
    // Any other button clears the recorded point, so only a left press can later start a drag.
    m_pressAt = event.button() == Qt::LeftButton ? std::optional(event.position().toPoint()) : std::nullopt;
}

std::optional<QPoint> HandleDrag::release() {
    return std::exchange(m_pressAt, std::nullopt);
}

bool HandleDrag::move(const QMouseEvent& event, const QRect& handle, QWidget* source, DragPayload::Kind kind,
                      const QUuid& id, const std::function<QPixmap()>& preview) {
    if (!m_pressAt || !(event.buttons() & Qt::LeftButton) || !handle.contains(*m_pressAt)) return false;
    if ((event.position().toPoint() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return false;
    // Clearing the point first means later moves in the same press never start a second drag. exec
    // runs until the drop finishes.
    m_pressAt.reset();
    auto* drag = new QDrag(source);
    drag->setMimeData(DragPayload::of(kind, id));
    drag->setPixmap(preview());
    drag->exec(Qt::MoveAction);
    return true;
}

QPixmap HandleDrag::preview(const QString& text, const QFont& font, const QPalette& palette, int padding,
                            int width) {
    const QFontMetrics metrics(font);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (width > 0 ? Qt::TextWordWrap : 0);
    // With a width, the text wraps within width minus both paddings and is measured in a box at
    // most 200 tall. The final height is capped at 200 plus padding either way.
    const QRect bounds = width > 0 ? metrics.boundingRect(QRect(0, 0, width - 2 * padding, 200), flags, text)
                                   : QRect(QPoint(), metrics.size(Qt::TextSingleLine, text));
    const QSize size(width > 0 ? width : bounds.width() + 2 * padding,
                     std::min(bounds.height(), 200) + 2 * padding);
    QPixmap pixmap(size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), padding, padding);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(QRect(QPoint(padding, padding), size - QSize(2 * padding, 2 * padding)), flags, text);
    return pixmap;
}

} // namespace nimbral
