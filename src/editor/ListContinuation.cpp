/*
 * Derives, from the line the caret leaves, the prefix the next list line starts with and the
 * length of the current prefix. Level bullets repeat, smart glyphs continue as a plain bullet,
 * checkboxes continue unchecked, and numbers count up.
 */
#include "editor/ListContinuation.h"

#include "text/TextConventions.h"

#include <QRegularExpression>

namespace nimbral {

std::optional<ListContinuation> ListContinuation::of(const QString& line) {
    static const QString levelGlyphs = QStringLiteral("•∘‣");
    static const QString smartGlyphs = QStringLiteral("→✓★✦?!");
    // A glyph counts only when a space follows it at index 1.
    if (line.size() >= 2 && line[1] == QLatin1Char(' ')) {
        const QChar glyph = line[0];
        // A smart glyph says something about its own line only, so the next item is a plain bullet.
        if (levelGlyphs.contains(glyph)) return ListContinuation{QString(glyph) + QLatin1Char(' '), 2};
        if (smartGlyphs.contains(glyph)) return ListContinuation{QStringLiteral("• "), 2};
        if (glyph == QChar(TextConventions::uncheckedBox) || glyph == QChar(TextConventions::checkedBox))
            return ListContinuation{QString(QChar(TextConventions::uncheckedBox)) + QLatin1Char(' '), 2};
    }
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\. "));
    const QRegularExpressionMatch match = numbered.match(line);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const qlonglong number = match.captured(1).toLongLong(&ok);
    // "12. " gives "13. " with length 4; a number that fails to parse or is at the maximum
    // restarts at 1.
    const qlonglong next = ok && number < std::numeric_limits<qlonglong>::max() ? number + 1 : 1;
    // capturedLength() is the length of the whole match, digits plus ". ".
    return ListContinuation{QString::number(next) + QStringLiteral(". "), int(match.capturedLength())};
}

} // namespace nimbral
