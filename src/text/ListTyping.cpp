/*
 * Handles two list keys. continuation reads the marker starting the caret's line. newline uses it
 * either to continue the list with the next marker or, on a line holding only a marker, to end the
 * list. space turns a typed -, * or [] into a marker.
 */
#include "text/ListTyping.h"

#include "text/CaretLine.h"
#include "text/Regex.h"

#include <climits>

namespace nimbral::ListTyping {
namespace {

struct Continuation {
    QString next;         // the marker of the new line
    int markerLength = 0; // of the marker on the caret's line
};

std::optional<Continuation> continuation(const QString& line) {
    static const QString levelGlyphs = QStringLiteral("\u2022\u2218\u2023");
    static const QString smartGlyphs = QStringLiteral("\u2192\u2713\u2605\u2726?!");
    static const QString boxes = QStringLiteral("\u2610\u2611");
    // Glyph markers are one character and a space, length 2. Level glyphs repeat, smart glyphs
    // continue as bullets, and both boxes continue as an empty box.
    if (line.size() >= 2 && line[1] == QLatin1Char(' ')) {
        const QChar glyph = line[0];
        if (levelGlyphs.contains(glyph)) return Continuation{QString(glyph) + QLatin1Char(' '), 2};
        if (smartGlyphs.contains(glyph)) return Continuation{QStringLiteral("\u2022 "), 2};
        if (boxes.contains(glyph)) return Continuation{QStringLiteral("\u2610 "), 2};
    }
    static const Regex number(QStringLiteral("^(\\d+)\\. "));
    const Regex::Match m = number.firstMatch(line);
    if (!m.found()) return std::nullopt;
    bool ok = false;
    const int n = m.captured(line, 1).toInt(&ok);
    // "12. " gives "13. " with marker length 4. A number too big for int fails toInt, and INT_MAX
    // can't be increased, so both restart at 1.
    return Continuation{QString::number(ok && n < INT_MAX ? n + 1 : 1) + QStringLiteral(". "),
                        m.range().length};
}

} // namespace

std::optional<TextChange> newline(const StyledText& text, int caret, const Attributes& typing) {
    const CaretLine line = CaretLine::at(text, caret);
    const QString content = line.contentString(text);
    const std::optional<Continuation> list = continuation(content);
    if (!list) return std::nullopt;
    if (content.size() == list->markerLength) {
        // The list ends here: the marker goes and the line's paragraph style returns to the default.
        StyledText terminator = text.substring({line.content.end(), line.full.end() - line.content.end()});
        terminator.removeAttribute(AttributeKey::paragraphStyle, {0, terminator.length()});
        Attributes after = typing;
        after.paragraphStyle.reset();
        return TextChange{line.full, terminator, {line.full.location, 0}, {}, after.normalized()};
    }
    Attributes attributes = typing;
    if (list->next == QStringLiteral("\u2610 ")) {
        attributes.strikethrough.reset();
        attributes.foregroundColor = labelColor();
    }
    const StyledText inserted(QLatin1Char('\n') + list->next, attributes);
    return TextChange{
        {line.caret, 0}, inserted, {line.caret + inserted.length(), 0}, {}, attributes.normalized()};
}

std::optional<TextChange> space(const StyledText& text, int caret, const Attributes& typing) {
    const CaretLine line = CaretLine::at(text, caret);
    const QString typed = line.before(text);
    QString marker;
    if (typed == QStringLiteral("-") || typed == QStringLiteral("*"))
        marker = QStringLiteral("\u2022 ");
    else if (typed == QStringLiteral("[]") || typed == QStringLiteral("[ ]"))
        marker = QStringLiteral("\u2610 ");
    else
        return std::nullopt;
    const StyledText replacement(marker, typing);
    // The typed characters from the content start are replaced, leaving the caret just after the
    // marker.
    return TextChange{{line.content.location, int(typed.size())},
                      replacement,
                      {line.content.location + replacement.length(), 0}};
}

} // namespace nimbral::ListTyping
