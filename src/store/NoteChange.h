#pragma once

#include "model/Note.h"

#include <QList>
#include <QSet>
#include <QUuid>

namespace nimbral {

// What one change of a store's notes touched: the notes changed, added or removed, and where the
// change came from. A view of a note takes a change made in its own window as already shown, and
// reloads what a change from outside replaced.
struct NoteChange {
    enum class Origin {
        window,  // typing, block commands and list commands of this window
        outside, // a pull, an import, an organize plan
    };

    QSet<QUuid> notes;
    Origin origin = Origin::window;
    // Set when the content of this one block of the one note was all that changed, written by the
    // block's own text view, which therefore shows it already.
    std::optional<QUuid> block = std::nullopt;

    bool touches(const std::optional<QUuid>& id) const { return id && notes.contains(*id); }
    bool isFromOutside() const { return origin == Origin::outside; }
    bool isTypedInOneBlock() const { return block.has_value(); }

    // The notes whose records differ between two lists, matched by id.
    static NoteChange between(const QList<Note>& before, const QList<Note>& after, Origin origin);
};

} // namespace nimbral
