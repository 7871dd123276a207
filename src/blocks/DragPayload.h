#pragma once

#include <QString>
#include <QUuid>
#include <optional>

class QDropEvent;
class QMimeData;

// What the program's own drags carry: the payload under a private MIME type and no plain text, so
// no text field takes a dragged row, card, note or folder as typed text, and each drop target
// accepts only its own kind.
namespace nimbral::DragPayload {

enum class Kind {
    checklistItem, // a checklist row's id in the stored 36-character form
    boardCard,     // a board card's id in the same form
    libraryItems,  // "note:" and "folder:" payloads, one a line
};

QString mimeType(Kind kind);
QMimeData* of(Kind kind, const QString& payload);
QMimeData* of(Kind kind, const QUuid& id);
// The payload of that kind; empty when the data holds none.
QString text(const QMimeData* data, Kind kind);
// The id in the first line of that kind's payload; nothing when there is none or it is not a UUID.
std::optional<QUuid> read(const QMimeData* data, Kind kind);
// Accepts a drag entering or dropping with an id of that kind, refuses any other; returns the id.
std::optional<QUuid> take(QDropEvent* event, Kind kind);

} // namespace nimbral::DragPayload
