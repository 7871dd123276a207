/*
 * Turns Markdown into StyledText in stages. lines splits the text and drops fence lines, marking
 * the lines between them as code. It also re-indents list items through ListIndents and decides
 * how many blank lines survive. styled joins the lines in body or monospaced attributes and runs
 * AutoFormat over the whole text. Restyle passes then replace link, strikethrough, italic and
 * escape syntax with their inner text. Escapes go last, so the earlier patterns can still see the
 * backslash before a marker and pass it over.
 */
#include "import/MarkdownText.h"

#include "text/AutoFormat.h"
#include "text/TextConventions.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace nimbral::MarkdownText {
namespace {

using namespace TextConventions;

bool isItem(const QString& line) {
    return checkItem().matches(line) || bulletItem().matches(line) || numberItem().matches(line);
}

bool isFence(const QString& line) {
    // Any line starting with three backticks or tildes toggles code, with or without a language
    // name after them.
    return line.trimmed().startsWith(QStringLiteral("```")) || line.trimmed().startsWith(QStringLiteral("~~~"));
}

// The lines to format, each marked as code or not, with fences dropped and blank lines counted
// as asked.
struct Lines {
    QStringList text;
    QList<bool> code;
};

// Markdown nests an item under any item indented less, by two spaces, four or a tab; the engine
// reads a level from every two spaces. Items get two spaces per level of nesting.
class ListIndents {
public:
    QString normalized(const QString& line) {
        qsizetype width = 0;
        qsizetype end = 0;
        // A tab counts as four columns, so a tab-indented item nests like a four-space one.
        for (; end < line.size() && (line[end] == u' ' || line[end] == u'\t'); ++end)
            width += line[end] == u'\t' ? 4 : 1;
        if (!isItem(line)) {
            // Indented text that is not an item keeps the list open, so items after it still nest.
            if (end == 0) m_open.clear(); // text at the margin ends the list
            return line;
        }
        // Trace: items at widths 0, 4 and 2. The second nests under the first, giving two spaces
        // and open [0, 4]. The third pops 4 and also nests under the first with two spaces,
        // leaving [0, 2].
        while (!m_open.isEmpty() && m_open.last() >= width)
            m_open.removeLast();
        const QString indent(2 * m_open.size(), u' ');
        m_open.append(width);
        return indent + line.mid(end);
    }

private:
    QList<qsizetype> m_open; // the indentation of the items this one may nest under
};

Lines lines(const QString& markdown, bool exactLines) {
    Lines out;
    bool inCode = false;
    int blanks = 0;
    ListIndents indents;
    const QStringList all = markdown.split(u'\n');
    for (const QString& raw : all) {
        // Code lines and fence lines skip normalizing, so their indentation and the open-list
        // state stay untouched.
        const QString line = inCode || isFence(raw) ? raw : indents.normalized(raw);
        if (isFence(line)) {
            inCode = !inCode;
            continue;
        }
        // Blank lines inside code are kept as lines. Outside code they are counted and written
        // only before the next line, so blank lines at the start and end disappear.
        if (!inCode && line.trimmed().isEmpty()) {
            ++blanks;
            continue;
        }
        if (blanks > 0 && !out.text.isEmpty()) {
            const bool bothItems = !inCode && isItem(line) && isItem(out.text.last());
            // Trace with exactLines: one blank line between two paragraphs keeps none, and two
            // blank lines keep one. Between two items, and always without exactLines, every blank
            // line is kept.
            const int kept = exactLines && !bothItems ? blanks - 1 : blanks;
            for (int i = 0; i < kept; ++i) {
                out.text.append(QString());
                out.code.append(false);
            }
        }
        blanks = 0;
        out.text.append(line);
        out.code.append(inCode);
    }
    return out;
}

bool isCodeAt(const StyledText& text, int position) {
    const auto font = text.fontAt(position);
    // Any fixed-pitch font counts as code, whether it came from a fence or from AutoFormat.
    return font && font->isFixedPitch();
}

// Replaces every match outside code with its group 1, edited by `style`. From the end, so the
// positions of matches not yet handled stay right.
void restyle(StyledText& text, const QRegularExpression& pattern,
             const std::function<void(Attributes&, const QRegularExpressionMatch&)>& style) {
    QList<QRegularExpressionMatch> matches;
    for (auto it = pattern.globalMatch(text.string()); it.hasNext();)
        matches.append(it.next());
    for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
        const int start = int(m->capturedStart());
        // Only the start of the match is checked, so a match that starts outside code is restyled.
        if (isCodeAt(text, start)) continue;
        const TextRange inner{int(m->capturedStart(1)), int(m->capturedLength(1))};
        StyledText replacement = text.substring(inner);
        replacement.transformAttributes({0, replacement.length()}, [&](const Attributes& a) {
            Attributes b = a;
            style(b, *m);
            return b;
        });
        // The whole match, markers included, is replaced by the restyled group 1, so "[site](x)"
        // becomes "site" carrying the link.
        text.replace({start, int(m->capturedLength())}, replacement);
    }
}

QString target(const QString& raw, const QString& folder) {
    const QUrl url(raw);
    // Targets with a scheme, and "#" anchors, stay as written. Any other target is percent-decoded
    // and resolved against `folder`: "img/a%20b.png" with folder "/n" becomes the file URL of
    // "/n/img/a b.png".
    if (!url.scheme().isEmpty() || raw.startsWith(u'#')) return raw;
    const QString decoded = QUrl::fromPercentEncoding(raw.toUtf8());
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(folder).absoluteFilePath(decoded))).toString();
}

} // namespace

StyledText styled(const QString& markdown, double fontSize, const QString& folder, bool exactLines) {
    const Lines read = lines(markdown, exactLines);
    const Attributes body = bodyAttributes(fontSize);
    Attributes mono = body;
    mono.font = monoFont(fontSize);
    StyledText text;
    for (qsizetype i = 0; i < read.text.size(); ++i) {
        // A newline between two code lines is monospaced, so a code block stays one monospaced
        // stretch.
        if (i > 0) text.append(QStringLiteral("\n"), read.code[i - 1] && read.code[i] ? mono : body);
        text.append(read.text[i], read.code[i] ? mono : body);
    }
    text = AutoFormat::format(text, {0, text.length()}, bodyFont(fontSize), false).text;

    // Group 1 is the text and group 2 the target, which may be in angle brackets. An optional
    // quoted title is dropped, a leading "!" lets images match, and escaped brackets neither open
    // nor close.
    static const QRegularExpression link(QStringLiteral(R"((?<!\\)!?\[([^\]\n]+)(?<!\\)\]\(<?([^)\s>]+)>?(?:\s+"[^"\n]*")?\))"));
    restyle(text, link, [&](Attributes& a, const QRegularExpressionMatch& m) {
        a.link = target(m.captured(2), folder);
    });
    static const QRegularExpression strike(QStringLiteral(R"((?<!\\)~~(?=\S)([^~\n]+?)(?<=\S)~~)"));
    restyle(text, strike, [](Attributes& a, const QRegularExpressionMatch&) { a.strikethrough = 1; });
    static const QRegularExpression italic(
        QStringLiteral(R"((?<![\\*\w])[*_](?=[^\s*_])([^*_\n]+?)(?<=[^\s\\])[*_](?![*\w]))"));
    restyle(text, italic, [](Attributes& a, const QRegularExpressionMatch&) {
        if (a.font) a.font = a.font->withItalic();
    });
    static const QRegularExpression escape(QStringLiteral(R"(\\([\\`*_\[\]<>~#|!()+\-.{}]))"));
    // No attribute changes here: "\*" is simply replaced by "*".
    restyle(text, escape, [](Attributes&, const QRegularExpressionMatch&) {});
    return text;
}

} // namespace nimbral::MarkdownText
