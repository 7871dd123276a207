#pragma once

#include "blocks/DragPayload.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QUuid>
#include <functional>
#include <optional>

class QFont;
class QMouseEvent;
class QPalette;
class QWidget;

namespace nimbral {

// The drag of a row or card by its handle: remembers where the button went down and, once the
// pointer has moved far enough from a press on the handle, drags the item's id as a `kind` payload.
class HandleDrag {
public:
    void press(const QMouseEvent& event);
    // Where the button went down, if it did on this widget; forgets it.
    std::optional<QPoint> release();
    // Starts the drag when due; returns whether it did.
    bool move(const QMouseEvent& event, const QRect& handle, QWidget* source, DragPayload::Kind kind,
              const QUuid& id, const std::function<QPixmap()>& preview);

    // The picture under the pointer: `text` on the window colour, padded on every side, on one
    // line, or wrapped in `width` when one is given.
    static QPixmap preview(const QString& text, const QFont& font, const QPalette& palette, int padding,
                           int width = 0);

private:
    std::optional<QPoint> m_pressAt;
};

} // namespace nimbral
