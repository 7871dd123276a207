/*
 * Writes and reads the YAML-style header of a Markdown note. text() writes only the fields that
 * are set, always including `pinned`, then a closing line and a blank line. split() normalizes the
 * text, finds the closing `---` line, reads the simple `key: value` lines between the markers into
 * a FrontMatter, and returns the remaining body. Input without a valid header comes back whole,
 * with an empty FrontMatter.
 */
#include "model/FrontMatter.h"

#include <QStringList>

namespace nimbral {
namespace {

QString isoDate(Date date) {
    // Always written in UTC with milliseconds, so parsedDate() can read it back.
    return Dates::toDateTime(date).toUTC().toString(Qt::ISODateWithMs);
}

// ISO 8601, also with a space between date and time as some exports write it.
std::optional<Date> parsedDate(QString value) {
    // Index 10 follows a ten-character date. A space there becomes 'T', and any other spaces are
    // then removed before parsing.
    if (value.size() > 10 && value[10] == u' ') value[10] = u'T';
    const QDateTime parsed = QDateTime::fromString(value.remove(u' '), Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return Dates::fromDateTime(parsed);
}

// Titles are quoted with the escapes YAML reads in double quotes.
QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        // Only quotes and backslashes are escaped; other characters, line breaks included, are
        // written as they are.
        if (c == u'"' || c == u'\\') out += u'\\';
        out += c;
    }
    return out + u'"';
}

QString unquoted(const QString& value) {
    // Single-quoted values undo YAML's doubled single quote.
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        return value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"')) return value;
    QString out;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        // A backslash drops out and the character after it is kept, so \" gives ". A backslash
        // just before the closing quote is kept as it is.
        if (value[i] == u'\\' && i + 2 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

} // namespace

QString FrontMatter::text() const {
    QStringList lines{QStringLiteral("---")};
    if (!id.isEmpty()) lines.append(QStringLiteral("id: ") + id);
    if (!title.isEmpty()) lines.append(QStringLiteral("title: ") + quoted(title));
    if (created) lines.append(QStringLiteral("created: ") + isoDate(*created));
    if (updated) lines.append(QStringLiteral("updated: ") + isoDate(*updated));
    lines.append(QStringLiteral("pinned: ") + (pinned ? QStringLiteral("true") : QStringLiteral("false")));
    if (!kind.isEmpty()) lines.append(QStringLiteral("kind: ") + kind);
    lines.append(QStringLiteral("---"));
    return lines.join(u'\n') + QStringLiteral("\n\n");
}

FrontMatter::Split FrontMatter::split(const QString& markdown) {
    QString text = markdown;
    // A leading byte-order mark and CRLF line ends are removed first, so the marker checks see
    // plain "\n".
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.startsWith(QStringLiteral("---\n"))) return {{}, text};
    const qsizetype close = text.indexOf(QStringLiteral("\n---"), 3);
    if (close < 0) return {{}, text};
    qsizetype bodyStart = close + 4;
    // A closing marker followed by more dashes or other text on the same line is no marker, and
    // then nothing is split.
    if (bodyStart < text.size() && text[bodyStart] != u'\n') return {{}, text}; // a longer line
    // Blank lines between the header and the body are dropped.
    while (bodyStart < text.size() && text[bodyStart] == u'\n')
        ++bodyStart;

    FrontMatter fields;
    const QStringList lines = text.mid(4, close - 4).split(u'\n');
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(u':');
        // Indented lines and lines with no key before the colon are skipped, so nested YAML is
        // ignored.
        if (colon <= 0 || line[0].isSpace()) continue;
        const QString key = line.left(colon).trimmed().toLower();
        const QString value = unquoted(line.mid(colon + 1).trimmed());
        // Keys are matched in lowercase, and `date` and `modified` are accepted as aliases. An
        // unparsable date leaves the field empty, and `pinned` is true only for the exact word
        // true.
        if (key == QLatin1String("id"))
            fields.id = value;
        else if (key == QLatin1String("title"))
            fields.title = value;
        else if (key == QLatin1String("created") || key == QLatin1String("date"))
            fields.created = parsedDate(value);
        else if (key == QLatin1String("updated") || key == QLatin1String("modified"))
            fields.updated = parsedDate(value);
        else if (key == QLatin1String("pinned"))
            fields.pinned = value == QLatin1String("true");
        else if (key == QLatin1String("kind"))
            fields.kind = value;
    }
    return {fields, text.mid(bodyStart)};
}

} // namespace nimbral
