/*
 * Ticks or unticks the check box at a given place in one line, returning the change that rewrites
 * the whole line with the box swapped and the rest of the line restyled.
 */
#include "editor/CheckBoxes.h"

#include "text/TextConventions.h"

namespace nimbral::CheckBoxes {

bool isBox(QChar c) {
    return c == QChar(TextConventions::uncheckedBox) || c == QChar(TextConventions::checkedBox);
}

std::optional<TextChange> toggle(const StyledText& line, int position) {
    if (position < 0 || position >= line.length() || !isBox(line.string()[position])) return std::nullopt;
    const bool ticking = line.string()[position] == QChar(TextConventions::uncheckedBox);
    StyledText changed = line;
    changed.replace({position, 1},
                    QString(QChar(ticking ? TextConventions::checkedBox : TextConventions::uncheckedBox)));
    // The restyled text starts two after the box: "☐ buy" with the box at 0 gives {2, 3}, and a
    // box at the last character gives length 0 rather than a negative one.
    const TextRange rest{position + 2, std::max(0, line.length() - position - 2)};
    if (ticking) {
        changed.addAttribute(AttributeKey::strikethrough, 1, rest);
        changed.addAttribute(AttributeKey::foregroundColor, secondaryLabelColor(), rest);
    } else {
        changed.removeAttribute(AttributeKey::strikethrough, rest);
        changed.addAttribute(AttributeKey::foregroundColor, labelColor(), rest);
    }
    // The change replaces the whole line and puts the caret right after the box.
    return TextChange{{0, line.length()}, changed, {position + 1, 0}, {}};
}

} // namespace nimbral::CheckBoxes
