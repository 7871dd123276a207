#pragma once

#include "text/TextChange.h"

#include <functional>
#include <optional>

namespace nimbral {

// What is about to be typed, as a typing aid sees it: the key, the whole paragraphs around the
// selection and the paragraph before them, the selection within them and the typing attributes.
struct TypingEvent {
    enum class Kind { text, newline };
    Kind kind = Kind::text;
    QString typed; // the characters of a text key
    StyledText paragraphs;
    TextRange selection; // relative to `paragraphs`
    Attributes typing;
};

// Decides a change instead of the key's own effect, in positions relative to the paragraphs, or
// nothing to let the key through.
using TypingAid = std::function<std::optional<TextChange>(const TypingEvent&)>;

// A command run on the paragraphs of the selection (positions relative to them), as the editor
// bridge offers it to formatting commands.
using ParagraphCommand =
    std::function<std::optional<TextChange>(const StyledText& paragraphs, TextRange selection)>;

} // namespace nimbral
