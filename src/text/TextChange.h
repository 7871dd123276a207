#pragma once

#include "text/StyledText.h"

#include <QString>
#include <optional>

namespace nimbral {

// One edit of a note's styled text, decided without a view: replace `range` of the current text
// with `replacement`, then select `selection` (positions in the text after the edit). A view
// applies it as a single undo step named `undoName` (empty: the platform's "Typing").
//
// When `typingAttributes` is set, the view's typing attributes become those after the edit. A
// change that only sets typing attributes (a command with nothing selected) has an empty range
// and an empty replacement: `editsText()` is false and no undo step is recorded.
//
// Editing commands, typing aids and code typing return a change, or nothing when they do not
// apply, so the decisions stay testable headless and the live editor only carries them out.
struct TextChange {
    TextRange range;
    StyledText replacement;
    TextRange selection;
    QString undoName;
    std::optional<Attributes> typingAttributes;

    bool editsText() const { return range.length > 0 || !replacement.isEmpty(); }

    bool operator==(const TextChange&) const = default;
};

} // namespace nimbral
