#include "blocks/DragPayload.h"

#include "model/Uuid.h"

#include <QDropEvent>
#include <QMimeData>

namespace nimbral::DragPayload {

QMimeData* of(const QUuid& id) {
    auto* data = new QMimeData;
    data->setText(uuidString(id));
    return data;
}

std::optional<QUuid> read(const QMimeData* data) {
    if (!data || !data->hasText()) return std::nullopt;
    const QString first = data->text().section(u'\n', 0, 0).trimmed();
    return parseUuid(first);
}

std::optional<QUuid> take(QDropEvent* event) {
    const auto id = read(event->mimeData());
    if (id)
        event->acceptProposedAction();
    else
        event->ignore();
    return id;
}

} // namespace nimbral::DragPayload
