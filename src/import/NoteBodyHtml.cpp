/*
 * Renders a NoteDocument as HTML. html walks the text paragraph by paragraph and cuts each
 * paragraph into Pieces along the attribute runs. It hands the pieces, with the run at the
 * paragraph's start, to Writer. Across paragraphs, Writer keeps a stack of open lists and whether
 * a <pre> is open, so consecutive list or monospaced paragraphs share elements. finish must come
 * last to close whatever is still open. Inline markup is built per piece, with attachment
 * characters replaced by text from the InlineText callback.
 */
#include "import/NoteBodyHtml.h"

namespace nimbral::NoteBodyHtml {
namespace {

using Run = NoteDocument::Run;
using Style = NoteDocument::Style;

constexpr QChar attachmentCharacter(0xFFFC);

QString escaped(QStringView text) {
    return text.toString().toHtmlEscaped();
}

bool isList(Style style) {
    return style == Style::dottedList || style == Style::dashedList || style == Style::numberedList ||
           style == Style::checklist;
}

QString listTag(Style style) {
    return style == Style::numberedList ? QStringLiteral("ol") : QStringLiteral("ul");
}

// A stretch of one paragraph with the attributes of one run.
struct Piece {
    QStringView text;
    const Run* run;
};

// Writes the paragraphs of a note one after the other, opening and closing the <pre> and list
// elements that consecutive paragraphs share.
class Writer {
public:
    explicit Writer(const InlineText& inlineText)
        : m_inlineText(inlineText) {}

    void paragraph(const Run& style, const QList<Piece>& pieces) {
        const QString content = inlineHtml(pieces);
        if (isList(style.style)) {
            closePre();
            item(style, content);
        } else if (style.style == Style::monospaced) {
            closeLists(0);
            // Consecutive monospaced paragraphs share one <pre>, separated by newlines instead of
            // divs.
            m_out += m_inPre ? QStringLiteral("\n") : QStringLiteral("<div><pre>");
            m_inPre = true;
            m_out += content;
        } else {
            closePre();
            closeLists(0);
            m_out += block(style.style, content);
        }
    }

    QString finish() {
        closePre();
        closeLists(0);
        return m_out;
    }

private:
    static QString block(Style style, const QString& content) {
        // An empty paragraph is written as a div holding only a line break, whatever its style.
        if (content.isEmpty()) return QStringLiteral("<div><br></div>");
        switch (style) {
        case Style::title:
            return QStringLiteral("<div><h1>%1</h1></div>").arg(content);
        case Style::heading:
            return QStringLiteral("<div><h2>%1</h2></div>").arg(content);
        case Style::subheading:
            return QStringLiteral("<div><h3>%1</h3></div>").arg(content);
        default:
            return QStringLiteral("<div>%1</div>").arg(content);
        }
    }

    // Nested lists open inside the item above them, so readers see their level.
    void item(const Run& style, const QString& content) {
        const QString tag = listTag(style.style);
        // Indent 0 is a top-level list (depth 1); an item at indent 2 needs three lists open.
        const qsizetype depth = qsizetype(style.indent) + 1;
        closeLists(depth);
        // At the same depth, a different list type, such as a numbered item after a bullet, closes
        // the current list so a new one opens.
        if (m_lists.size() == depth && m_lists.last().tag != tag) closeLists(depth - 1);
        // A sibling closes the previous <li>; a deeper item leaves it open, so its new list opens
        // inside that item. Trace with bullets at indents 0, 1 and 0: "<ul><li>a<ul><li>b", then
        // "</li></ul></li><li>c".
        if (m_lists.size() == depth && m_lists.last().itemOpen) m_out += QStringLiteral("</li>");
        while (m_lists.size() < depth) {
            m_out += QStringLiteral("<%1>").arg(tag);
            m_lists.append({tag, false});
        }
        QString box;
        if (style.style == Style::checklist) box = style.done ? QStringLiteral("☑ ") : QStringLiteral("☐ ");
        m_out += QStringLiteral("<li>") + box +
                 (content.isEmpty() && box.isEmpty() ? QStringLiteral("<br>") : content);
        m_lists.last().itemOpen = true;
    }

    void closeLists(qsizetype depth) {
        while (m_lists.size() > depth) {
            const OpenList list = m_lists.takeLast();
            // A list's open item is closed before the list itself.
            m_out += (list.itemOpen ? QStringLiteral("</li></%1>") : QStringLiteral("</%1>")).arg(list.tag);
        }
    }

    void closePre() {
        if (m_inPre) m_out += QStringLiteral("</pre></div>");
        m_inPre = false;
    }

    QString inlineHtml(const QList<Piece>& pieces) const {
        QString out;
        for (const Piece& piece : pieces)
            out += styled(*piece.run, visibleText(piece));
        return out;
    }

    // The piece's text with the item at an attachment character replaced by its text, or left out.
    QString visibleText(const Piece& piece) const {
        QString out;
        for (const QChar c : piece.text) {
            // An attachment the callback gives no text for is dropped. Escaping runs after
            // substitution, so inline text is escaped too.
            if (c != attachmentCharacter)
                out += c;
            else if (const std::optional<QString> text = m_inlineText(piece.run->attachment))
                out += *text;
        }
        return escaped(out);
    }

    static QString styled(const Run& run, QString html) {
        if (html.isEmpty()) return html;
        const auto wrap = [&html](bool on, const char* tag) {
            // Tags wrap from the inside out: a bold italic run becomes <b><i>text</i></b>, and a
            // link goes outermost.
            if (on) html = QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), html);
        };
        wrap(run.strikethrough, "s");
        wrap(run.underline, "u");
        wrap(run.italic, "i");
        wrap(run.bold, "b");
        if (!run.link.isEmpty()) html = QStringLiteral("<a href=\"%1\">%2</a>").arg(escaped(run.link), html);
        return html;
    }

    // Held by reference, so the callback must outlive the Writer.
    const InlineText& m_inlineText;
    QString m_out;
    struct OpenList {
        QString tag;
        bool itemOpen;
    };
    QList<OpenList> m_lists; // outermost first
    bool m_inPre = false;
};

} // namespace

QString html(const NoteDocument& note, const InlineText& inlineText) {
    // Text past the last run takes a run without attributes.
    QList<Run> runs = note.runs;
    qsizetype covered = 0;
    for (const Run& run : runs)
        covered += run.length;
    // Trace: 10 units of text with runs of 4 and 3 gains a plain run of 3, so every character has
    // a run.
    if (covered < note.text.size()) runs.append(Run{int(note.text.size() - covered)});

    Writer writer(inlineText);
    const QStringView text(note.text);
    qsizetype runIndex = 0;
    qsizetype runStart = 0; // where runs[runIndex] starts
    qsizetype start = 0;
    while (start < text.size()) {
        // The newline belongs to no piece. Text ending in "\n" gets no empty last paragraph,
        // because start then reaches the size, and empty text gives an empty string.
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = text.size();
        // Skip runs that end before the paragraph, such as empty ones.
        while (runStart + runs[runIndex].length <= start)
            runStart += runs[runIndex++].length;
        const Run& style = runs[runIndex];
        QList<Piece> pieces;
        for (qsizetype i = runIndex, from = runStart; i < runs.size() && from < end;
             from += runs[i++].length) {
            const qsizetype a = qMax(from, start);
            const qsizetype b = qMin(from + runs[i].length, end);
            // Only each run's overlap with the paragraph becomes a piece, so a run that crosses a
            // newline is split between paragraphs.
            if (a < b) pieces.append({text.sliced(a, b - a), &runs[i]});
        }
        writer.paragraph(style, pieces);
        start = end + 1;
    }
    return writer.finish();
}

} // namespace nimbral::NoteBodyHtml
