/*
 * Builds each editor formatting command as a TextChange computed from styled text, with no view
 * involved. Inline commands go through onSelectionOrTyping, which restyles the selection or, when
 * the selection is empty, only yields new typing attributes. Paragraph commands go through
 * onLinesAndTyping, which works over paragraphRange of the selection. Line-editing commands
 * (indent, toggleList) edit a copy of the whole lines from back to front, then place the caret or
 * selection with withoutFinalTerminator. Restyle lambdas receive each run's attributes and return
 * the replacement attributes.
 */
#include "text/EditorCommands.h"

#include "text/AutoFormat.h"
#include "text/CodeLines.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/locid.h>

namespace nimbral::EditorCommands {
namespace {

using Restyle = std::function<Attributes(const Attributes&)>;

// An empty replacement at the caret: the change edits no text and only carries the normalized
// typing attributes.
TextChange typingOnly(TextRange selection, const Attributes& typing) {
    return {{selection.location, 0}, {}, {selection.location, 0}, {}, typing.normalized()};
}

// `range` with the same characters and every run restyled; the selection stays.
TextChange restyled(const StyledText& text, TextRange range, TextRange selection, const Restyle& restyle) {
    // The restyle is applied run by run over the copy, so each run keeps whatever the lambda
    // leaves untouched.
    StyledText part = text.substring(range);
    part.transformAttributes({0, part.length()}, restyle);
    return {range, part, selection};
}

// The inline commands: over the selection, or the typing attributes when nothing is selected.
TextChange onSelectionOrTyping(const StyledText& text, TextRange selection, const Attributes& typing,
                               const Restyle& restyle) {
    if (selection.length == 0) return typingOnly(selection, restyle(typing));
    return restyled(text, selection, selection, restyle);
}

// The paragraph commands: over the whole lines of the selection (when there are any), and the
// typing attributes.
TextChange onLinesAndTyping(const StyledText& text, TextRange selection, const Attributes& typing,
                            const Restyle& restyle) {
    // paragraphRange widens the selection to whole lines; when it comes back empty, only the
    // typing attributes change.
    const TextRange lines = text.paragraphRange(selection);
    if (lines.length == 0) return typingOnly(selection, restyle(typing));
    TextChange change = restyled(text, lines, selection, restyle);
    // The typing attributes are restyled too, so text typed next matches the restyled lines.
    change.typingAttributes = restyle(typing).normalized();
    return change;
}

// What an inline toggle looks at: the selection's start, or the typing attributes.
const Attributes& reference(const StyledText& text, TextRange selection, const Attributes& typing) {
    // Only the first selected character decides a toggle: a selection that starts bold is unbolded
    // throughout, even where later runs are plain.
    return selection.length > 0 ? text.attributesAt(selection.location) : typing;
}

bool hasTrait(const FontDescription& font, AutoFormat::FontTrait trait) {
    // Any trait other than bold is tested as italic.
    return trait == AutoFormat::FontTrait::bold ? font.isBold() : font.isItalic();
}

bool isLineTerminator(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2029);
}

// Lines without their final line terminator.
int withoutFinalTerminator(const StyledText& lines) {
    const QString& s = lines.string();
    qsizetype n = s.size();
    // A trailing "\r\n" counts as a single terminator. For "ab\r\n", n goes from 4 to 3, then to
    // 2.
    if (n > 0 && isLineTerminator(s[n - 1])) {
        --n;
        if (n > 0 && s[n] == QLatin1Char('\n') && s[n - 1] == QLatin1Char('\r')) --n;
    }
    return int(n);
}

// Where each line of some lines starts (one line at 0 when there are none).
std::vector<TextRange> lineContents(const StyledText& lines) {
    std::vector<TextRange> contents;
    // The content ranges are collected in order; indent and toggleList use their starts.
    lines.enumerateParagraphs({0, lines.length()},
                              [&](TextRange, TextRange content) { contents.push_back(content); });
    return contents;
}

// The attributes new characters at `position` of some lines take: the character there (the
// last one past the end), or the typing attributes when the lines are empty.
Attributes attributesFor(const StyledText& lines, int position, const Attributes& typing) {
    if (lines.isEmpty()) return typing;
    // Past the end, the last character is used: with length 5, position 5 takes the attributes of
    // character 4.
    return lines.attributesAt(std::min(position, lines.length() - 1));
}

const Regex& listPattern(ListStyle style) {
    // Each pattern needs its marker followed by a space at the start of what is tested. The bullet
    // pattern accepts more characters than the single one listMarker writes.
    static const Regex bullet(QStringLiteral("^[\u2022\u2218\u2023\u2192\u2713\u2605\u2726?!] "));
    static const Regex numbered(QStringLiteral("^\\d+\\. "));
    static const Regex checkbox(QStringLiteral("^[\u2610\u2611] "));
    // Checkbox breaks out to the return after the switch, so every path returns a pattern.
    switch (style) {
    case ListStyle::bullet:
        return bullet;
    case ListStyle::numbered:
        return numbered;
    case ListStyle::checkbox:
        break;
    }
    return checkbox;
}

const Regex& anyListMarker() {
    // Matches the marker of any of the three styles, so a line's existing marker can be stripped
    // before a different style's marker is added.
    static const Regex marker(
        QStringLiteral("^([\u2022\u2218\u2023\u2192\u2713\u2605\u2726?!] |\\d+\\. |[\u2610\u2611] )"));
    return marker;
}

QString listMarker(ListStyle style, int number) {
    switch (style) {
    case ListStyle::bullet:
        return QStringLiteral("\u2022 ");
    case ListStyle::numbered:
        // The number is supplied by the caller, 1-based in line order.
        return QString::number(number) + QStringLiteral(". ");
    case ListStyle::checkbox:
        break;
    }
    return QStringLiteral("\u2610 ");
}

QString mediumDateShortTime(const QDateTime& now, const QLocale& locale) {
    // ICU's medium-date, short-time format for the locale's name; when ICU cannot create the
    // formatter, Qt's short format is used instead.
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort,
                                                icu::Locale(locale.name().toLatin1().constData())));
    if (!format) return locale.toString(now, QLocale::ShortFormat);
    icu::UnicodeString out;
    // UDate is milliseconds since the epoch, so the Qt timestamp passes through unchanged.
    format->format(UDate(now.toMSecsSinceEpoch()), out);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.getBuffer()), out.length());
}

} // namespace

std::optional<TextChange> toggleTrait(const StyledText& text, TextRange selection, const Attributes& typing,
                                      AutoFormat::FontTrait trait, double fontSize) {
    const FontDescription body = TextConventions::bodyFont(fontSize);
    // The trait is turned on when the reference font lacks it. A run or typing state without a
    // font counts as the body font.
    const bool on = !hasTrait(reference(text, selection, typing).font.value_or(body), trait);
    return onSelectionOrTyping(text, selection, typing, [&](const Attributes& a) {
        Attributes r = a;
        const FontDescription font = a.font.value_or(body);
        r.font = trait == AutoFormat::FontTrait::bold ? font.withBold(on) : font.withItalic(on);
        return r;
    });
}

std::optional<TextChange> adjustSize(const StyledText& text, TextRange selection, const Attributes& typing,
                                     double points, double fontSize) {
    const FontDescription body = TextConventions::bodyFont(fontSize);
    return onSelectionOrTyping(text, selection, typing, [&](const Attributes& a) {
        Attributes r = a;
        const FontDescription font = a.font.value_or(body);
        // Sizes never go below 8: a 9-point font with points = -3 becomes 8, not 6.
        r.font = font.withSize(std::max(font.pointSize() + points, 8.0));
        return r;
    });
}

std::optional<TextChange> toggleLineAttribute(const StyledText& text, TextRange selection,
                                              const Attributes& typing, AttributeKey key) {
    const AttributeValue now = reference(text, selection, typing).value(key);
    // The attribute counts as off when it is absent (monostate) or 0; it is then set to 1,
    // otherwise it is cleared with an empty value.
    const bool off = std::holds_alternative<std::monostate>(now) || now == AttributeValue(0);
    return apply(text, selection, typing, key, off ? AttributeValue(1) : AttributeValue());
}

std::optional<TextChange> apply(const StyledText& text, TextRange selection, const Attributes& typing,
                                AttributeKey key, const AttributeValue& value) {
    return onSelectionOrTyping(text, selection, typing, [&](const Attributes& a) {
        Attributes r = a;
        r.set(key, value);
        return r;
    });
}

std::optional<TextChange> setHighlight(const StyledText& text, TextRange selection, const Attributes& typing,
                                       const std::optional<Color>& color) {
    // A missing colour becomes an empty value, which removes the background.
    return apply(text, selection, typing, AttributeKey::backgroundColor,
                 color ? AttributeValue(*color) : AttributeValue());
}

std::optional<TextChange> setParagraphFont(const StyledText& text, TextRange selection,
                                           const Attributes& typing, const FontDescription& font) {
    return onLinesAndTyping(text, selection, typing, [&](const Attributes& a) {
        Attributes r = a;
        r.font = font;
        return r;
    });
}

std::optional<TextChange> align(const StyledText& text, TextRange selection, const Attributes& typing,
                                TextAlignment alignment) {
    // A fresh ParagraphStyle replaces the lines' whole paragraph style, so every setting other
    // than alignment returns to its default.
    ParagraphStyle style;
    style.alignment = alignment;
    return onLinesAndTyping(text, selection, typing, [&](const Attributes& a) {
        Attributes r = a;
        r.paragraphStyle = style;
        return r;
    });
}

std::optional<TextChange> clearFormatting(const StyledText& text, TextRange selection, double fontSize) {
    const Attributes body = RichTextEditor::defaultAttributes(fontSize);
    // With a selection, only the selection is cleared; with a caret, the lines around it are.
    const TextRange range = selection.length > 0 ? selection : text.paragraphRange(selection);
    if (range.length == 0) return typingOnly(selection, body);
    TextChange change = restyled(text, range, selection, [&](const Attributes& a) {
        Attributes r = a;
        // Only these attributes are reset; any others, such as an attachment, are kept.
        r.underline.reset();
        r.strikethrough.reset();
        r.backgroundColor.reset();
        r.paragraphStyle.reset();
        r.font = body.font;
        r.foregroundColor = body.foregroundColor;
        return r;
    });
    change.typingAttributes = body;
    return change;
}

std::optional<TextChange> adjustLineSpacing(const StyledText& text, TextRange selection,
                                            const Attributes& typing, double points) {
    const auto spaced = [&](const Attributes& a) {
        Attributes r = a;
        ParagraphStyle style = a.paragraphStyle.value_or(ParagraphStyle{});
        // The result is clamped to 0–30: 28 + 4 gives 30, and 2 − 4 gives 0.
        style.lineSpacing = std::min(std::max(style.lineSpacing + points, 0.0), 30.0);
        r.paragraphStyle = style;
        return r.normalized();
    };
    const TextRange lines = text.paragraphRange(selection);
    if (lines.length == 0) return typingOnly(selection, spaced(typing));
    TextChange change = restyled(text, lines, selection, spaced);
    change.undoName = QCoreApplication::translate("EditorCommands", "Line Spacing");
    Attributes after = typing;
    // Typing takes the first line's new paragraph style, even when the lines had different
    // spacings.
    after.paragraphStyle = change.replacement.attributesAt(0).paragraphStyle;
    change.typingAttributes = after.normalized();
    return change;
}

std::optional<TextChange> indent(const StyledText& text, TextRange selection, const Attributes& typing,
                                 bool in) {
    const TextRange lines = text.paragraphRange(selection);
    StyledText copy = text.substring(lines);
    const std::vector<TextRange> contents = lineContents(copy);
    // Going back to front means an insert or removal at one line never shifts the content starts
    // of the lines before it.
    for (auto line = contents.rbegin(); line != contents.rend(); ++line) {
        const int start = line->location;
        if (in) {
            copy.insert(start, StyledText(QStringLiteral("\t"), attributesFor(copy, start, typing)));
            continue;
        }
        const QStringView rest = QStringView(copy.string()).mid(start);
        // One leading tab is removed if present; otherwise up to four leading spaces. "\t  x"
        // loses only the tab.
        int n = rest.startsWith(QLatin1Char('\t')) ? 1 : 0;
        if (n == 0)
            while (n < 4 && n < rest.size() && rest[n] == QLatin1Char(' '))
                ++n;
        copy.remove({start, n});
    }
    // The strings are compared, so nothing is returned when no line changed, for example when
    // outdenting lines that have no indentation.
    if (copy.string() == text.string().mid(lines.location, lines.length)) return std::nullopt;
    // The end stops before the last line's terminator, so a selection never covers the final line
    // break.
    const int end = lines.location + withoutFinalTerminator(copy);
    // A caret moves by the change in length and is clamped into the lines. For example, a caret at
    // 10 in three lines that are indented moves to 13.
    const TextRange after =
        selection.length > 0
            ? TextRange{lines.location, end - lines.location}
            : TextRange{std::clamp(selection.location + copy.length() - lines.length, lines.location, end),
                        0};
    return TextChange{lines, copy, after,
                      in ? QCoreApplication::translate("EditorCommands", "Indent")
                         : QCoreApplication::translate("EditorCommands", "Outdent")};
}

std::optional<TextChange> toggleList(const StyledText& text, TextRange selection, const Attributes& typing,
                                     ListStyle style) {
    const TextRange lines = text.paragraphRange(selection);
    StyledText copy = text.substring(lines);
    const std::vector<TextRange> contents = lineContents(copy);
    // Markers are added unless every line already has this style's marker, so a partly listed
    // selection gets markers on all of its lines.
    const bool adding = !std::all_of(contents.begin(), contents.end(), [&](TextRange content) {
        return listPattern(style).matches(copy.string(), content);
    });
    // The marker takes the first character's attributes, without an attachment or strikethrough,
    // so a marker is never struck through even when the line is.
    Attributes markerAttributes = attributesFor(copy, 0, typing);
    markerAttributes.attachment.reset();
    markerAttributes.strikethrough.reset();
    // Lines are handled back to front to keep earlier content starts valid; k + 1 still numbers
    // them in line order.
    for (int k = int(contents.size()) - 1; k >= 0; --k) {
        const TextRange content = contents[size_t(k)];
        // Any existing marker is removed first, so switching from bullets to numbers replaces the
        // markers instead of stacking them.
        const Regex::Match marker = anyListMarker().firstMatch(copy.string(), content);
        if (marker.found()) copy.remove(marker.range());
        if (adding) copy.insert(content.location, StyledText(listMarker(style, k + 1), markerAttributes));
    }
    // The caret lands at the end of the last line's content, before its terminator.
    const int caret = lines.location + withoutFinalTerminator(copy);
    return TextChange{lines, copy, {caret, 0}};
}

TextChange insertDate(TextRange selection, const Attributes& typing, const QDateTime& now,
                      const QLocale& locale) {
    const StyledText date(mediumDateShortTime(now, locale) + QLatin1Char(' '), typing);
    // The date replaces the selection and the caret lands after its trailing space.
    return {selection, date, {selection.location + date.length(), 0}};
}

Attributes codeAttributes(double fontSize) {
    const FontDescription mono = TextConventions::monoFont(fontSize);
    Attributes code;
    code.font = mono;
    code.paragraphStyle = AutoFormat::codeParagraph(mono, QString());
    code.foregroundColor = labelColor();
    return code;
}

std::optional<TextChange> codeBlock(const StyledText& text, TextRange selection, const Attributes& typing,
                                    double fontSize) {
    const Attributes code = codeAttributes(fontSize);
    // Each run is merged with the code attributes and the typing attributes become code as well.
    return onLinesAndTyping(text, selection, typing, [&](const Attributes& a) { return a.mergedWith(code); });
}

std::optional<TextChange> autoFormat(const StyledText& text, TextRange selection, double fontSize) {
    if (text.isEmpty()) return std::nullopt;
    const std::optional<FontDescription> first = text.fontAt(0);
    // The first line is skipped when the note's first font is 9 points above the body size, within
    // 0.1. With fontSize 13, a first font from 21.9 to 22.1 points qualifies.
    const bool skipFirstLine = first && std::abs(first->pointSize() - (fontSize + 9)) <= 0.1;
    const TextRange range = selection.length > 0 ? selection : TextRange{0, text.length()};
    const AutoFormat::FormatResult result =
        AutoFormat::format(text, range, TextConventions::bodyFont(fontSize), skipFirstLine);
    // result.range may differ from the requested range, so the comparison is with the note's
    // current text over result.range.
    if (result.text == text.substring(result.range)) return std::nullopt;
    // The note's length after the change. For example, a 100-character note whose 20-character
    // range becomes 25 characters ends with 105.
    const int newLength = text.length() - result.range.length + result.text.length();
    // A caret is clamped to the new length so that it stays inside text that formatting shortened.
    const TextRange after = selection.length > 0 ? TextRange{result.range.location, result.text.length()}
                                                 : TextRange{std::min(selection.location, newLength), 0};
    return TextChange{result.range, result.text, after,
                      QCoreApplication::translate("EditorCommands", "Auto Format")};
}

} // namespace nimbral::EditorCommands
