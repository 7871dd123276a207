#pragma once

#include "blocks/DragPayload.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <memory>

namespace nimbral::test {

// Drags `data` over `target` and drops it at its centre; returns whether the target took the drop.
inline bool drop(QWidget* target, const QMimeData& data) {
    const QPointF at = QRectF(target->rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// A drag of the program's own: `payload` under the private type of `kind`.
inline bool dropPayload(QWidget* target, DragPayload::Kind kind, const QString& payload) {
    const std::unique_ptr<QMimeData> data(DragPayload::of(kind, payload));
    return drop(target, *data);
}

// Text dragged in from another program.
inline bool dropText(QWidget* target, const QString& text) {
    QMimeData data;
    data.setText(text);
    return drop(target, data);
}

} // namespace nimbral::test
