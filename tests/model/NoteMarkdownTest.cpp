/*
 * Tests NoteMarkdown by exporting a note with every block kind and passing the Markdown to an
 * external pandoc process, which parses it as GitHub-flavoured Markdown and prints its document
 * tree as JSON. Helper functions flatten that tree into one compact string, so a single comparison
 * checks headings, inline styles, links, lists, code and images at once. A second test checks that
 * mind-map nodes whose parent links form a loop are each written once.
 */
#include "model/NoteMarkdown.h"

#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

// What pandoc reads from the Markdown, in a compact form: one entry per block, inline markup as
// tags, so a test compares the whole structure at once.
QString inlines(const QJsonArray& items);
QString blocks(const QJsonArray& items);

// Words and spaces, soft breaks included, print as text, and styles print as b, i and s tags.
// Links and images show their target, and any other inline prints as <?Type>, so an unexpected
// node shows in the diff.
QString inlines(const QJsonArray& items) {
    QString out;
    for (const QJsonValue& item : items) {
        const QJsonObject o = item.toObject();
        const QString t = o[QStringLiteral("t")].toString();
        const QJsonValue c = o[QStringLiteral("c")];
        if (t == QStringLiteral("Str"))
            out += c.toString();
        else if (t == QStringLiteral("Space") || t == QStringLiteral("SoftBreak"))
            out += u' ';
        else if (t == QStringLiteral("Strong"))
            out += QStringLiteral("<b>%1</b>").arg(inlines(c.toArray()));
        else if (t == QStringLiteral("Emph"))
            out += QStringLiteral("<i>%1</i>").arg(inlines(c.toArray()));
        else if (t == QStringLiteral("Strikeout"))
            out += QStringLiteral("<s>%1</s>").arg(inlines(c.toArray()));
        else if (t == QStringLiteral("Link") || t == QStringLiteral("Image"))
            out += QStringLiteral("<%1 %2>%3</%1>").arg(t, c[2][0].toString(), inlines(c[1].toArray()));
        else
            out += QStringLiteral("<?%1>").arg(t);
    }
    return out;
}

// Para and Plain both print bare, so tight and loose lists compare alike; each list item is
// flattened by recursion, so nesting shows as nested LIST.
QString blocks(const QJsonArray& items) {
    QStringList out;
    for (const QJsonValue& item : items) {
        const QJsonObject o = item.toObject();
        const QString t = o[QStringLiteral("t")].toString();
        const QJsonValue c = o[QStringLiteral("c")];
        if (t == QStringLiteral("Header"))
            out += QStringLiteral("H%1 %2").arg(c[0].toInt()).arg(inlines(c[2].toArray()));
        else if (t == QStringLiteral("Para") || t == QStringLiteral("Plain"))
            out += inlines(c.toArray());
        else if (t == QStringLiteral("CodeBlock"))
            out += QStringLiteral("CODE ") + c[1].toString();
        else if (t == QStringLiteral("BulletList")) {
            QStringList entries;
            for (const QJsonValue& entry : c.toArray())
                entries += blocks(entry.toArray());
            out += QStringLiteral("LIST[%1]").arg(entries.join(QStringLiteral(" | ")));
        } else
            out += QStringLiteral("?") + t;
    }
    return out.join(QStringLiteral(" / "));
}

// Runs pandoc from the search path; if it cannot start, the returned message fails the comparison.
// Output that is not JSON flattens to an empty string.
QString readBack(const QString& markdown) {
    QProcess pandoc;
    pandoc.start(QStringLiteral("pandoc"),
                 {QStringLiteral("-f"), QStringLiteral("gfm"), QStringLiteral("-t"), QStringLiteral("json")});
    if (!pandoc.waitForStarted()) return QStringLiteral("pandoc did not start");
    pandoc.write(markdown.toUtf8());
    pandoc.closeWriteChannel();
    pandoc.waitForFinished();
    return blocks(
        QJsonDocument::fromJson(pandoc.readAllStandardOutput())[QStringLiteral("blocks")].toArray());
}

// Covers each style the exporter maps: a title line, a level-2 heading, bold, italic, struck and
// linked runs, bullet and checkbox lines, a monospace block, and a last line that starts with #.
StyledText styledBody() {
    using namespace TextConventions;
    const Attributes body = bodyAttributes();
    Attributes title = body, heading = body, bold = body, italic = body, struck = body, link = body,
               code = body;
    title.font = titleFont();
    heading.font = headingFont(2);
    bold.font = body.font->withBold();
    italic.font = body.font->withItalic();
    struck.strikethrough = 1;
    // The space in the target must come out percent-encoded.
    link.link = QStringLiteral("https://example.org/a b");
    code.font = monoFont();
    StyledText t;
    t.append(QStringLiteral("Trip plan\n"), title);
    t.append(QStringLiteral("Before\n"), heading);
    t.append(QStringLiteral("Pack "), body);
    t.append(QStringLiteral("light"), bold);
    t.append(QStringLiteral(", "), body);
    t.append(QStringLiteral("slowly"), italic);
    t.append(QStringLiteral(" and "), body);
    t.append(QStringLiteral("early"), struck);
    t.append(QStringLiteral(", see "), body);
    t.append(QStringLiteral("the site"), link);
    // The second bullet holds Markdown markup characters that must be escaped to read back
    // literally.
    t.append(QStringLiteral(".\n• socks\n• a*b_c [d]\n\u2610 tickets\n\u2611 passport\n"), body);
    t.append(QStringLiteral("int x = 1;\nreturn x;\n"), code);
    t.append(QStringLiteral("# not a heading"), body);
    return t;
}

TEST(NoteMarkdown, pandocReadsBackTheStructureOfEveryKindOfBlock) {
    Note note(NoteKind::text);
    note.blocks[0].rtfd = RichTextEditor::data(styledBody());
    Block checklist(BlockKind::checklist);
    checklist.checklist = {{QUuid::createUuid(), QStringLiteral("book"), true},
                           {QUuid::createUuid(), QStringLiteral("pay"), false}};
    Block board(BlockKind::board);
    board.columns = {
        {QUuid::createUuid(), QStringLiteral("To Do"), {{QUuid::createUuid(), QStringLiteral("call")}}},
        {QUuid::createUuid(), QStringLiteral("Done"), {}}};
    Block map(BlockKind::mindmap);
    const QUuid root = QUuid::createUuid(), child = QUuid::createUuid();
    map.nodes = {{root, QStringLiteral("Trip"), 0, 0, std::nullopt, 0},
                 {child, QStringLiteral("Hotel"), 1, 0, root, 0},
                 {QUuid::createUuid(), QStringLiteral("Pool"), 2, 0, child, 0},
                 {QUuid::createUuid(), QStringLiteral("Train"), 1, 1, root, 0}};
    Block drawing(BlockKind::drawing);
    drawing.strokes = {{QUuid::createUuid(), {{0, 0}, {10, 10}}, {0, 0, 0, 1}, 2, false}};
    note.blocks += {checklist, board, map, drawing};

    const NoteMarkdown markdown = NoteMarkdown::of(note, QStringLiteral("Trip plan"));
    // The checked box reads back as ☒, since pandoc marks a checked task item with that character.
    // The code block loses its final newline, and the drawing becomes an image named from the
    // title and a counter.
    const QStringList expected{
        QStringLiteral("H1 Trip plan"),
        QStringLiteral("H2 Before"),
        QStringLiteral("Pack <b>light</b>, <i>slowly</i> and <s>early</s>, see "
                       "<Link https://example.org/a%20b>the site</Link>."),
        // A reader ends a list where task items begin.
        QStringLiteral("LIST[socks | a*b_c [d]]"),
        QStringLiteral("LIST[\u2610 tickets | \u2612 passport]"),
        QStringLiteral("CODE int x = 1;\nreturn x;"),
        QStringLiteral("# not a heading"),
        QStringLiteral("LIST[\u2612 book | \u2610 pay]"),
        QStringLiteral("H2 To Do"),
        QStringLiteral("LIST[call]"),
        QStringLiteral("H2 Done"),
        QStringLiteral("LIST[Trip / LIST[Hotel / LIST[Pool] | Train]]"),
        QStringLiteral("<Image Trip%20plan-1.png>Drawing</Image>"),
    };
    EXPECT_EQ(readBack(markdown.text).toStdString(), expected.join(QStringLiteral(" / ")).toStdString())
        << markdown.text.toStdString();
    // Each drawing block yields one picture with its file name and unchanged strokes.
    ASSERT_EQ(markdown.pictures.size(), 1);
    EXPECT_EQ(markdown.pictures[0].fileName, QStringLiteral("Trip plan-1.png"));
    EXPECT_EQ(markdown.pictures[0].strokes, drawing.strokes);
}

// Nodes from a synced file that share an id can lead back to one another; each is written once.
TEST(NoteMarkdown, mindMapWhoseNodesLeadBackToEachOtherEnds) {
    Note note(NoteKind::text);
    Block map(BlockKind::mindmap);
    const QUuid root = QUuid::createUuid(), child = QUuid::createUuid();
    // The third node reuses the root's id and names the child as its parent, so following children
    // by id would lead back to Root.
    map.nodes = {{root, QStringLiteral("Root"), 0, 0, std::nullopt, 0},
                 {child, QStringLiteral("Child"), 1, 0, root, 0},
                 {root, QStringLiteral("Again"), 2, 0, child, 0}};
    note.blocks = {map};
    const QString text = NoteMarkdown::of(note, QStringLiteral("Loop")).text;
    // Each level is indented by four spaces; Again appears once under Child, and the walk stops
    // there.
    EXPECT_TRUE(text.contains(QStringLiteral("- Root\n    - Child\n        - Again\n")))
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("- Child")), 1);
}

} // namespace
} // namespace nimbral
