#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

namespace nimbral::test {

// Drags `text` over `target` and drops it at its centre, as a drag from any program would;
// returns whether the target took the drop.
inline bool dropText(QWidget* target, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF at = QRectF(target->rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace nimbral::test
