#pragma once

#include <QUuid>
#include <optional>

class QDropEvent;
class QMimeData;

// The text a row or card offers when dragged: its id in the stored 36-character form.
namespace nimbral::DragPayload {

QMimeData* of(const QUuid& id);
// The id in the first dropped string; nothing when there is no text or it is not a UUID.
std::optional<QUuid> read(const QMimeData* data);
// Accepts a drag entering or dropping with an id, refuses any other; returns the id.
std::optional<QUuid> take(QDropEvent* event);

} // namespace nimbral::DragPayload
