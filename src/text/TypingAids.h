#pragma once

#include "text/TextChange.h"

#include <QString>

// Which typing aid answers a key, in the order the editor asks them: the one call a text view
// makes for a typed character or for Return.
//
// Context: `text` must hold the caret's line and the line before it (the paragraphs around the
// caret, or the whole note: only those lines are looked at). Positions are relative to `text`.
// `typing` is the view's typing attributes; `fontSize` the body size of the preferences.
//
// A returned change replaces the key (the key itself is not typed); nothing lets the key be typed
// as usual. The slash menu and the case-change guard (`CodeTyping::refusesCaseChange`, for
// replacements of a selection) are asked separately.
namespace nimbral::TypingAids {

// A character typed with nothing selected: "`" (code fences and inline code), "}", ")" or "]" in
// code (one tab back), " " (list markers). Nothing for anything else or with a selection.
std::optional<TextChange> typed(const StyledText& text, TextRange selection, const QString& character,
                                const Attributes& typing, double fontSize);

// Return with nothing selected: in code, always the indented line break; elsewhere the list
// continuation, or nothing (an ordinary line break).
std::optional<TextChange> newline(const StyledText& text, TextRange selection, const Attributes& typing);

} // namespace nimbral::TypingAids
