#pragma once

#include "blocks/BlockNav.h"
#include "blocks/BoundNote.h"
#include "model/NoteKind.h"

#include <QWidget>
#include <functional>

namespace nimbral {

// The view of a checklist, board, mind map or drawing, bound to a note of that kind, and how to
// have it re-read the note after a change from elsewhere.
struct StructuredView {
    QWidget* widget = nullptr;
    std::function<void()> reload;

    // `embedded` is true inside a block of a text note, false on the full page of an older note.
    // `onNavigate` is asked when the caret leaves the view upwards or downwards.
    static StructuredView make(NoteKind kind, BoundNote note, bool embedded,
                               std::function<bool(BlockNav)> onNavigate, QWidget* parent);
};

} // namespace nimbral
