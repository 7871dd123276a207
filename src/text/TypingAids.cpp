/*
 * Picks which typing aid handles a typed character or Return with an empty selection, passing the
 * caret position and the typing attributes on to the code aids or the list aids.
 */
#include "text/TypingAids.h"

#include "text/CodeTyping.h"
#include "text/ListTyping.h"

namespace nimbral::TypingAids {
namespace {

// Code means the typing attributes carry a font and that font is fixed-pitch; no font at all
// counts as not code.
bool isCode(const Attributes& typing) {
    return typing.font && typing.font->isFixedPitch();
}

} // namespace

std::optional<TextChange> typed(const StyledText& text, TextRange selection, const QString& character,
                                const Attributes& typing, double fontSize) {
    if (selection.length > 0 || character.size() != 1) return std::nullopt;
    const QChar c = character[0];
    const int caret = selection.location;
    // The backtick aid is asked whatever the font, and before the closer check, which applies only
    // in code.
    if (c == QLatin1Char('`')) return CodeTyping::typed(text, caret, typing, fontSize);
    if ((c == QLatin1Char('}') || c == QLatin1Char(')') || c == QLatin1Char(']')) && isCode(typing))
        return CodeTyping::closer(text, caret, c, typing);
    if (c == QLatin1Char(' ')) return ListTyping::space(text, caret, typing);
    return std::nullopt;
}

std::optional<TextChange> newline(const StyledText& text, TextRange selection, const Attributes& typing) {
    if (selection.length > 0) return std::nullopt;
    // In code the code aid always answers Return; elsewhere the list aid may answer or return
    // nothing.
    if (isCode(typing)) return CodeTyping::newline(text, selection.location, typing);
    return ListTyping::newline(text, selection.location, typing);
}

} // namespace nimbral::TypingAids
