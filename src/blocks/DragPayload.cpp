/*
 * Builds and reads the program's drag data: a kind's payload is UTF-8 text stored only under that
 * kind's MIME type, so reading another kind finds nothing.
 */
#include "blocks/DragPayload.h"

#include "model/Uuid.h"

#include <QDropEvent>
#include <QMimeData>

namespace nimbral::DragPayload {

QString mimeType(Kind kind) {
    switch (kind) {
    case Kind::checklistItem:
        return QStringLiteral("application/x-nimbral-checklist-item");
    case Kind::boardCard:
        return QStringLiteral("application/x-nimbral-board-card");
    case Kind::libraryItems:
        return QStringLiteral("application/x-nimbral-library-items");
    }
    // An out-of-range kind gives an empty type.
    return {};
}

QMimeData* of(Kind kind, const QString& payload) {
    auto* data = new QMimeData;
    data->setData(mimeType(kind), payload.toUtf8());
    return data;
}

QMimeData* of(Kind kind, const QUuid& id) {
    return of(kind, uuidString(id));
}

QString text(const QMimeData* data, Kind kind) {
    return data ? QString::fromUtf8(data->data(mimeType(kind))) : QString();
}

std::optional<QUuid> read(const QMimeData* data, Kind kind) {
    // Only the first line is read, trimmed; an empty one gives nothing without calling parseUuid.
    const QString first = text(data, kind).section(u'\n', 0, 0).trimmed();
    return first.isEmpty() ? std::nullopt : parseUuid(first);
}

std::optional<QUuid> take(QDropEvent* event, Kind kind) {
    const auto id = read(event->mimeData(), kind);
    if (id)
        event->acceptProposedAction();
    else
        event->ignore();
    return id;
}

} // namespace nimbral::DragPayload
