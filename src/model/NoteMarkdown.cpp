/*
 * Turns a note into Markdown text, plus the pictures its drawings need, written beside it under
 * generated file names. NoteMarkdown::of picks what to write: a note of one kind gets a title
 * heading and that content, and a text note gets each of its blocks in turn. Writer builds the
 * output line by line, and every line except code lines goes through add, which chooses the
 * separator. Code fences are opened by paragraph and closed by endCode, which textBlock and result
 * call so that no fence stays open. Drawings share one counter, so file names never repeat within
 * a note.
 */
#include "model/NoteMarkdown.h"

#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <vector>

namespace nimbral {
namespace {

// Characters Markdown would read as markup anywhere in a line.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Each markup character gets a backslash in front: "a*b" becomes "a\*b".
        if (QStringView(u"\\`*_[]<>~#|").contains(c)) out += u'\\';
        out += c;
    }
    return out;
}

QString inlineMarkdown(const StyledText& text, TextRange range) {
    QString out;
    text.enumerateRuns(range, [&](const Attributes& a, TextRange run) {
        const QStringView whole = QStringView(text.string()).mid(run.location, run.length);
        const QStringView trimmed = whole.trimmed();
        if (trimmed.isEmpty()) {
            out += whole;
            return;
        }
        // Markup around spaces does not hold in Markdown, so it wraps the words alone.
        const qsizetype lead = trimmed.data() - whole.data();
        // A code span is used only when the run has no backtick, because one inside would end the
        // span early; otherwise the text is escaped instead.
        const bool code = a.font && a.font->isFixedPitch() && !trimmed.contains(u'`');
        QString core = code ? u'`' + trimmed.toString() + u'`' : escaped(trimmed.toString());
        const bool bold = a.font && a.font->isBold();
        const bool italic = a.font && a.font->isItalic();
        // Wrapping goes from the inside out: strikethrough, then italic, then bold, then the link.
        // A bold italic "x" becomes "***x***".
        if (a.strikethrough.value_or(0) != 0) core = QStringLiteral("~~") + core + QStringLiteral("~~");
        if (italic) core = u'*' + core + u'*';
        if (bold) core = QStringLiteral("**") + core + QStringLiteral("**");
        if (a.link)
            core = u'[' + core + QStringLiteral("](") + QUrl(*a.link).toString(QUrl::FullyEncoded) + u')';
        out += whole.left(lead);
        out += core;
        out += whole.mid(lead + trimmed.size());
    });
    return out;
}

// Kind of the last line given to add, which decides whether the next line gets one newline or a
// blank line before it.
enum class Kind { text, heading, item, code };

class Writer {
public:
    // An empty isFree accepts every file name.
    Writer(QString baseName, std::function<bool(const QString&)> isFree)
        : m_baseName(std::move(baseName))
        , m_isFree(std::move(isFree)) {}

    void textBlock(const StyledText& text) {
        text.enumerateParagraphs({0, text.length()},
                                 [&](TextRange, TextRange content) { paragraph(text, content); });
        // Closes a fence left open by the block's last paragraph, so the next block does not land
        // inside the code.
        endCode();
    }

    void checklist(const QList<ChecklistItem>& items) {
        for (const ChecklistItem& item : items)
            add(Kind::item,
                (item.done ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] ")) + escaped(item.text));
    }

    void board(const QList<BoardColumn>& columns) {
        for (const BoardColumn& column : columns) {
            // Each column becomes a second-level heading, with its cards as list items right
            // beneath it.
            add(Kind::heading, QStringLiteral("## ") + escaped(column.title));
            for (const BoardCard& card : column.cards)
                add(Kind::item, QStringLiteral("- ") + escaped(card.text));
        }
    }

    void mindMap(const QList<MindNode>& nodes) {
        // Children are grouped by their parent's id, and nodes without a parent are roots. A node
        // whose parent id matches no node, or that is reachable only through a cycle, is never
        // written.
        QHash<QUuid, QList<const MindNode*>> children;
        QList<const MindNode*> roots;
        for (const MindNode& node : nodes)
            (node.parent ? children[*node.parent] : roots).append(&node);
        // Depth first with a stack of its own, since a synced file may nest nodes without limit;
        // children are pushed in reverse so they come out in order. Nodes sharing an id could
        // lead back to one another, so each is written once.
        std::vector<std::pair<const MindNode*, int>> pending;
        QSet<const MindNode*> written;
        for (auto root = roots.crbegin(); root != roots.crend(); ++root)
            pending.emplace_back(*root, 0);
        while (!pending.empty()) {
            const auto [node, depth] = pending.back();
            pending.pop_back();
            if (written.contains(node)) continue;
            written.insert(node);
            // Four spaces per level: a node at depth 2 is indented by 8 spaces.
            add(Kind::item, QString(4 * depth, u' ') + QStringLiteral("- ") + escaped(node->text));
            const QList<const MindNode*> below = children.value(node->id);
            for (auto child = below.crbegin(); child != below.crend(); ++child)
                pending.emplace_back(*child, depth + 1);
        }
    }

    void title(const QString& title) { add(Kind::heading, QStringLiteral("# ") + escaped(title)); }

    void drawing(const QList<Stroke>& strokes) {
        // The first drawing tries "base-1.png". If isFree rejects it, the counter moves on to
        // base-2 and so on, and it keeps its value for the next drawing.
        QString fileName;
        do
            fileName = QStringLiteral("%1-%2.png").arg(m_baseName).arg(++m_lastNumber);
        while (m_isFree && !m_isFree(fileName));
        m_pictures.append({fileName, strokes});
        add(Kind::text, QStringLiteral("![%1](").arg(QCoreApplication::translate("NoteMarkdown", "Drawing")) +
                            QUrl(fileName).toString(QUrl::FullyEncoded) + u')');
    }

    NoteMarkdown result() {
        endCode();
        // An empty note gives an empty string; anything else ends with one newline.
        return {m_out.isEmpty() ? QString() : m_out + u'\n', m_pictures};
    }

private:
    void paragraph(const StyledText& text, TextRange content) {
        const QString line = text.string().mid(content.location, content.length);
        // Only the first character's attributes decide the list depth of the line.
        const Attributes& first = text.attributesAt(content.location);
        // Consecutive paragraphs whose runs are all fixed pitch share one fence. An empty line is
        // never mono, so it closes the fence.
        const bool mono = !line.isEmpty() && allRuns(text, content, [](const Attributes& a) {
            return a.font && a.font->isFixedPitch();
        });
        if (mono) {
            if (!m_inCode) {
                add(Kind::code, QStringLiteral("```"));
                m_inCode = true;
            }
            // Code lines go in raw and unescaped, and bypass add so that no blank lines come
            // between them.
            m_out += u'\n' + line;
            return;
        }
        endCode();
        if (QStringView(line).trimmed().isEmpty()) {
            // Blank lines are only counted here; add writes them out before the next line.
            ++m_emptyLines;
            return;
        }
        if (line == TextConventions::ruleText()) {
            add(Kind::text, QStringLiteral("---"));
            return;
        }
        // An optional bullet followed by a ballot box; ☑ marks the item as done.
        static const QRegularExpression box(QStringLiteral(R"(^\s*(?:[-*•∘‣]\s*)?([☐☑])\s*)"));
        // A bullet character, or a number of one to three digits followed by "." or ")", then at
        // least one space. "12) x" becomes "12. x" and every bullet becomes "- ".
        static const QRegularExpression marker(QStringLiteral(R"(^\s*(?:([-*•∘‣–+])|(\d{1,3})[.)])\s+)"));
        const QString indent(4 * depth(first), u' ');
        if (const auto m = box.match(line); m.hasMatch()) {
            const bool done = m.captured(1) == QStringLiteral("\u2611");
            add(Kind::item, indent + (done ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] ")) +
                                inlineMarkdown(text, rest(content, m.capturedLength())));
        } else if (const auto n = marker.match(line); n.hasMatch()) {
            const QString bullet =
                n.captured(2).isEmpty() ? QStringLiteral("- ") : n.captured(2) + QStringLiteral(". ");
            add(Kind::item, indent + bullet + inlineMarkdown(text, rest(content, n.capturedLength())));
        } else if (const int level = headingLevel(text, content)) {
            // The heading is plain escaped text, so inline styles on it are dropped.
            add(Kind::heading, QString(level, u'#') + u' ' + escaped(line.trimmed()));
        } else {
            // Lines that open a list became items above, so only characters need escaping.
            add(Kind::text, inlineMarkdown(text, content));
        }
    }

    static TextRange rest(TextRange content, qsizetype skipped) {
        return {content.location + int(skipped), content.length - int(skipped)};
    }

    static bool allRuns(const StyledText& text, TextRange range,
                        const std::function<bool(const Attributes&)>& test) {
        bool all = true;
        text.enumerateRuns(range, [&](const Attributes& a, TextRange) { all = all && test(a); });
        return all;
    }

    // Large bold type is a heading: 22 points or more the first level, 18 the second.
    static int headingLevel(const StyledText& text, TextRange content) {
        // Starts high so that any run with a font lowers it to the smallest size in the line.
        double size = 1e9;
        const bool bold = allRuns(text, content, [&](const Attributes& a) {
            if (a.font) size = std::min(size, a.font->size);
            return a.font && a.font->isBold();
        });
        if (!bold) return 0;
        // Bold runs of 24 and 20 points give a minimum of 20, so level 2; all bold at 16 points
        // gives 0, an ordinary line. A run without a font fails the bold test.
        return size >= 22 ? 1 : size >= 18 ? 2 : 0;
    }

    // Lists from pasted HTML carry their nesting; the note's own lists keep it in the indent.
    static int depth(const Attributes& a) {
        if (!a.paragraphStyle) return 0;
        // With pasted lists, one list level means depth 0 and two levels mean depth 1.
        return a.paragraphStyle->textLists.isEmpty() ? TextConventions::listDepth(*a.paragraphStyle)
                                                     : int(a.paragraphStyle->textLists.size()) - 1;
    }

    void endCode() {
        if (!m_inCode) return;
        // The closing fence goes on a line of its own, after the last code line.
        m_out += QStringLiteral("\n```");
        m_inCode = false;
    }

    // Neighbouring list items stay one list; everything else is set apart by a blank line. Each
    // empty line of the note between them adds one more, so the note's lines can be read back.
    void add(Kind kind, const QString& line) {
        // An item after an item gets "\n"; anything else gets "\n\n", plus one newline for each
        // counted empty line. So text, two empty lines, then text gives four newlines in all.
        // Empty lines before the first output are dropped, since the count is reset here.
        if (!m_out.isEmpty()) {
            m_out +=
                kind == Kind::item && m_last == Kind::item ? QStringLiteral("\n") : QStringLiteral("\n\n");
            m_out += QString(m_emptyLines, u'\n');
        }
        m_emptyLines = 0;
        m_out += line;
        m_last = kind;
    }

    QString m_baseName;
    std::function<bool(const QString&)> m_isFree;
    int m_lastNumber = 0;
    QString m_out;
    QList<NoteMarkdown::Picture> m_pictures;
    // Starts as text, so the first item after any other line gets a blank line before it.
    Kind m_last = Kind::text;
    bool m_inCode = false;
    int m_emptyLines = 0;
};

} // namespace

// Taking the note by value lets ensureBlocks change a copy rather than the caller's note.
NoteMarkdown NoteMarkdown::of(Note note, const QString& baseName,
                              const std::function<bool(const QString& fileName)>& isFree) {
    note.ensureBlocks();
    Writer writer(baseName, isFree);
    // A note of one kind keeps its title apart from its content.
    switch (note.kind) {
    case NoteKind::text:
        break;
    case NoteKind::checklist:
        writer.title(note.title);
        writer.checklist(note.checklist);
        return writer.result();
    case NoteKind::board:
        writer.title(note.title);
        writer.board(note.columns);
        return writer.result();
    case NoteKind::mindmap:
        writer.title(note.title);
        writer.mindMap(note.nodes);
        return writer.result();
    case NoteKind::drawing:
        writer.title(note.title);
        writer.drawing(note.strokes);
        return writer.result();
    }
    for (const Block& block : note.blocks) {
        switch (block.kind) {
        case BlockKind::text:
            // Styled text comes from rtfd when present and loadable; otherwise the block's preview
            // is written as unstyled text.
            if (const auto text = block.rtfd ? RichTextEditor::load(*block.rtfd) : std::nullopt)
                writer.textBlock(*text);
            else
                writer.textBlock(StyledText(block.preview));
            break;
        case BlockKind::checklist:
            writer.checklist(block.checklist);
            break;
        case BlockKind::board:
            writer.board(block.columns);
            break;
        case BlockKind::mindmap:
            writer.mindMap(block.nodes);
            break;
        case BlockKind::drawing:
            writer.drawing(block.strokes);
            break;
        }
    }
    return writer.result();
}

} // namespace nimbral
