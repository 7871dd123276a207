#pragma once

#include "text/TextChange.h"

#include <QString>

// The typing aids for code: backticks make inline code or code blocks, Return keeps and adjusts the
// indentation, a closing bracket typed on a line of indentation steps back one tab, the code block
// at the caret is re-coloured after a change, and case corrections never touch code.
//
// Context: `text` must hold the caret's whole line; `newline` also needs the line before it, and
// `highlight` the whole code block around the caret (it colours as far as the passed text
// reaches). Positions are relative to `text`. Apart from `highlight`, nothing beyond those lines
// is looked at, so passing the whole note costs no more than passing them. `typing` is the view's
// typing attributes: code means its font is fixed-pitch.
//
// A returned change replaces the key (the key itself is not typed); nothing lets the key be typed
// as usual.
namespace nimbral::CodeTyping {

// What a typed backtick does: open or close a code block (`fence`, with whether the caret was in
// code) or turn the text since an earlier backtick into inline code (`inlineCode`, with the position
// of that backtick within the text before the caret).
struct Action {
    enum class Kind { fence, inlineCode };
    Kind kind = Kind::fence;
    bool inCode = false;
    int opening = 0;

    static Action fence(bool inCode) { return {Kind::fence, inCode, 0}; }
    static Action inlineCode(int opening) { return {Kind::inlineCode, false, opening}; }
    bool operator==(const Action&) const = default;
};

// `before`: the line's text before the caret; `after`: the rest of the line.
std::optional<Action> action(const QString& before, const QString& after, bool inCode);

// A backtick typed at the caret with nothing selected. Inline code: the text since the opening
// backtick in the mono font (sized from the typing font, else from `fontSize`), the opening backtick
// gone, the typing attributes kept. A fence outside code: "``" goes and the line becomes code; in
// code: "``" goes and the line returns to the body attributes of `fontSize`.
std::optional<TextChange> typed(const StyledText& text, int caret, const Attributes& typing, double fontSize);

// A closing bracket typed in code: on a line holding only spaces and tabs (ending in a tab) before
// the caret, one tab less and the bracket.
std::optional<TextChange> closer(const StyledText& text, int caret, QChar bracket, const Attributes& typing);

// Return in code: a line feed, the line's indentation, and one more tab when the line opens a block;
// a line that closes a block ("END", "fi"...) first loses a tab unless it is already less indented
// than the line before.
TextChange newline(const StyledText& text, int caret, const Attributes& typing);

// After a change: the code block at the selection's start, coloured again; nothing when the
// caret is not in code or the colours are already right. A colouring fix-up rather than an edit of
// its own: apply it together with the change that caused it.
std::optional<TextChange> highlight(const StyledText& text, TextRange selection);

// Whether a proposed replacement is refused because it only changes the letter case of code (or
// nothing at all): same length, inside the text, fixed-pitch at its start.
bool refusesCaseChange(const StyledText& text, TextRange range, const QString& replacement);

} // namespace nimbral::CodeTyping
