/*
 * Turns keystrokes in code, and typed backticks, into TextChange values: a replaced range, its new
 * styled content and the selection after it. Nothing is applied here. Each entry point finds the
 * caret's line with CaretLine and decides from the text before and after the caret. The
 * indentation rules share CodePatterns and opensBlock with the auto-format code. highlight reuses
 * colorCode over the whole fixed-pitch block, passing the block-comment state from paragraph to
 * paragraph.
 */
#include "text/CodeTyping.h"

#include "text/CaretLine.h"
#include "text/CodeLines.h"
#include "text/CodePatterns.h"
#include "text/EditorCodeLines.h"
#include "text/EditorCommands.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <algorithm>

namespace nimbral::CodeTyping {
namespace {

// Code is judged by the typing font alone; no font means not code.
bool isCode(const Attributes& typing) {
    return typing.font && typing.font->isFixedPitch();
}

bool onlySpacesAndTabs(QStringView s) {
    return std::all_of(s.begin(), s.end(),
                       [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); });
}

// o is the opening backtick's text position. The code is everything after it up to the caret, so
// the opening backtick is dropped and the typed one never inserted. Example: "see `foo", caret 8,
// opening 4 replaces {4, 4} with "foo" and puts the caret at 7.
TextChange inlineCode(const StyledText& text, const CaretLine& line, int opening, const Attributes& typing,
                      double fontSize) {
    const int o = line.content.location + opening;
    StyledText code = text.substring({o + 1, line.caret - o - 1});
    Attributes mono;
    // The mono size follows the typing font when there is one, else fontSize.
    mono.font = TextConventions::monoFont(typing.font ? typing.font->pointSize() : fontSize);
    mono.foregroundColor = labelColor();
    code.addAttributes(mono, {0, code.length()});
    return {{o, line.caret - o}, code, {o + code.length(), 0}, {}, typing};
}

// The "``" before the caret (with any indentation) goes; the line becomes code, or leaves code.
TextChange fence(const StyledText& text, const CaretLine& line, bool inCode, const Attributes& typing,
                 double fontSize) {
    // Keeps the text from the caret to the line's end, terminator included. Everything before the
    // caret, the "``" and any indentation, is dropped.
    StyledText rest = text.substring(line.full);
    rest.remove({0, line.caret - line.full.location});
    Attributes after;
    // Leaving code sets the default body attributes over the kept text. Entering code adds the
    // code attributes and merges them into the attributes for the next keystroke.
    if (inCode) {
        after = RichTextEditor::defaultAttributes(fontSize);
        rest.setAttributes(after, {0, rest.length()});
    } else {
        const Attributes code = EditorCommands::codeAttributes(fontSize);
        rest.addAttributes(code, {0, rest.length()});
        after = typing.mergedWith(code);
    }
    return {line.full, rest, {line.full.location, 0}, {}, after.normalized()};
}

} // namespace

std::optional<Action> action(const QString& before, const QString& after, bool inCode) {
    // "``" alone before the caret, with only whitespace after it, completes a fence whether in
    // code or not. Any other backtick does nothing inside code.
    if (before.trimmed() == QStringLiteral("``") && after.trimmed().isEmpty()) return Action::fence(inCode);
    if (inCode) return std::nullopt;
    const qsizetype k = before.lastIndexOf(QLatin1Char('`'));
    // Nothing is wrapped when there is no earlier backtick, the backtick sits right before the
    // caret (empty span), or it follows another backtick.
    if (k < 0 || k == before.size() - 1 || (k > 0 && before[k - 1] == QLatin1Char('`'))) return std::nullopt;
    // An odd number before it: this backtick closes an earlier pair.
    if (QStringView(before).left(k).count(QLatin1Char('`')) % 2 == 1) return std::nullopt;
    // Whitespace alone is not wrapped. Example: "a `b` c `d" gives k = 8 with two backticks before
    // it, an even count, and "d" after it, so the result is inlineCode(8).
    if (QStringView(before).mid(k + 1).trimmed().isEmpty()) return std::nullopt;
    return Action::inlineCode(int(k));
}

std::optional<TextChange> typed(const StyledText& text, int caret, const Attributes& typing,
                                double fontSize) {
    const CaretLine line = CaretLine::at(text, caret);
    const std::optional<Action> act = action(line.before(text), line.after(text), isCode(typing));
    if (!act) return std::nullopt;
    if (act->kind == Action::Kind::inlineCode) return inlineCode(text, line, act->opening, typing, fontSize);
    return fence(text, line, act->inCode, typing, fontSize);
}

std::optional<TextChange> closer(const StyledText& text, int caret, QChar bracket, const Attributes& typing) {
    const CaretLine line = CaretLine::at(text, caret);
    const QString before = line.before(text);
    // Only when the text before the caret is spaces and tabs ending in a tab. That last tab gives
    // way to the bracket; example: "\t\t" and '}' give "\t}", with the caret after the bracket.
    if (!before.endsWith(QLatin1Char('\t')) || !onlySpacesAndTabs(before)) return std::nullopt;
    const StyledText replacement(before.chopped(1) + bracket, typing);
    return TextChange{{line.content.location, int(before.size())},
                      replacement,
                      {line.content.location + replacement.length(), 0}};
}

TextChange newline(const StyledText& text, int caret, const Attributes& typing) {
    using namespace AutoFormat::CodePatterns;
    const CaretLine line = CaretLine::at(text, caret);
    const QString before = line.before(text);
    // indent holds the leading whitespace before the caret, and previous holds the previous line's
    // indentation, or nothing on the first line.
    QString indent = leadingSpacesAndTabs(before);
    const QString previous =
        line.full.location > 0
            ? leadingSpacesAndTabs(CaretLine::at(text, line.full.location - 1).contentString(text))
            : QString();
    // A closing word ends the block it is in: its line steps back one tab first.
    int from = line.caret;
    int kept = line.caret;
    // Example: previous "\t\tx := 1;" and current "\t\tEND IF;". from points at the second tab and
    // kept just after it. The line becomes "\tEND IF;" and the new line starts with "\t".
    if (closeWord().matches(stringsAndComments().removingMatches(before).trimmed()) &&
        indent.endsWith(QLatin1Char('\t')) && indent.size() >= previous.size()) {
        from = line.content.location + int(indent.size()) - 1;
        kept = from + 1;
        indent.chop(1);
    }
    // Added after any dedent, so "\t\tELSE" after "\t\tx" steps back to one tab and the new line
    // gets two.
    const QString opens = AutoFormat::opensBlock(before) ? QStringLiteral("\t") : QString();
    const StyledText replacement =
        text.substring({kept, line.caret - kept}) + StyledText(QLatin1Char('\n') + indent + opens, typing);
    // The replaced range runs from the first removed character to the caret, and the caret lands
    // after the new indentation.
    return {{from, line.caret - from}, replacement, {from + replacement.length(), 0}};
}

std::optional<TextChange> highlight(const StyledText& text, TextRange selection) {
    if (text.isEmpty()) return std::nullopt;
    const auto isCodeParagraph = [&](TextRange paragraph) {
        return EditorCodeLines::isFixedPitchParagraph(text, paragraph);
    };
    // Clamped so that a caret at the very end uses the last paragraph. The block then grows a
    // paragraph at a time upward and downward while the neighbours are fixed-pitch.
    TextRange block = text.paragraphRange({std::clamp(selection.location, 0, text.length() - 1), 0});
    if (!isCodeParagraph(block)) return std::nullopt;
    while (block.location > 0) {
        const TextRange previous = text.paragraphRange({block.location - 1, 0});
        if (!isCodeParagraph(previous)) break;
        block = {previous.location, block.end() - previous.location};
    }
    while (block.end() < text.length()) {
        const TextRange next = text.paragraphRange({block.end(), 0});
        if (!isCodeParagraph(next)) break;
        block.length = next.end() - block.location;
    }
    const StyledText old = text.substring(block);
    StyledText coloured = old;
    std::vector<TextRange> contents;
    coloured.enumerateParagraphs({0, coloured.length()},
                                 [&](TextRange, TextRange content) { contents.push_back(content); });
    bool inComment = false;
    for (const TextRange& content : contents)
        AutoFormat::colorCode(coloured, content, inComment);
    // Returns nothing when the colours already match, so calling this after every edit adds no
    // change; the selection passes through unchanged.
    if (coloured == old) return std::nullopt;
    return TextChange{block, coloured, selection};
}

bool refusesCaseChange(const StyledText& text, TextRange range, const QString& replacement) {
    // Empty, out-of-range or length-changing replacements are never refused.
    if (range.length <= 0 || range.location < 0 || range.end() > text.length() ||
        replacement.size() != range.length)
        return false;
    const std::optional<FontDescription> font = text.fontAt(range.location);
    // Only the font at the range's first character is checked. A case-insensitive match means the
    // replacement changes letter case at most.
    if (!font || !font->isFixedPitch()) return false;
    return replacement.compare(text.string().mid(range.location, range.length), Qt::CaseInsensitive) == 0;
}

} // namespace nimbral::CodeTyping
