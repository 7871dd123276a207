/*
 * Tests HtmlReader::read, which returns an optional StyledText built from an HTML string. The
 * cases cover headings, code, lists and table cells, which map to fonts and paragraph styles.
 * Scripts, style sheets and external resources never reach the text. Malformed markup must still
 * read, while nesting beyond HtmlReader::maxNesting is refused with no value.
 */
#include "text/HtmlReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// Defining PrintTo in the Qt namespace lets gtest find it through argument-dependent lookup, so
// failure messages show QString values as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace nimbral;

namespace {

// The helper calls value(), so each of its inputs must be accepted. A refused input would throw
// instead of returning.
StyledText read(const char* html) {
    return HtmlReader::read(QString::fromUtf8(html)).value();
}

// A missing needle is recorded as a failure, and the helper then returns 0 so the caller still
// gets a valid position.
int at(const StyledText& t, const QString& needle) {
    const qsizetype i = t.string().indexOf(needle);
    EXPECT_GE(i, 0) << needle.toStdString();
    return int(std::max<qsizetype>(i, 0));
}

ParagraphStyle styleAt(const StyledText& t, const QString& needle) {
    return t.attributesAt(at(t, needle)).paragraphStyle.value_or(ParagraphStyle{});
}

// List items become a tab, the marker, a tab and the text. Each table cell becomes its own
// paragraph, tagged with its column and a shared table. The h2 heading gets bold 18 points, body
// text 12 points, and one list level an indent of 36.
TEST(HtmlReader, listsTablesAndHeadings) {
    const StyledText t = read("<h2>Logins</h2><ul><li>one</li></ul><ol><li>first</li></ol>"
                              "<table><tr><td>Who</td><td>Sign in</td></tr></table>");
    // A table is followed by an empty paragraph.
    EXPECT_EQ(t.string(), QStringLiteral("Logins\n\t\u2022\tone\n\t1\tfirst\nWho\nSign in\n"));
    EXPECT_EQ(*t.fontAt(0), FontDescription::system(18, FontDescription::bold));
    EXPECT_EQ(t.fontAt(at(t, QStringLiteral("one")))->pointSize(), 12);
    const ParagraphStyle one = styleAt(t, QStringLiteral("one"));
    ASSERT_EQ(one.textLists.size(), 1);
    EXPECT_FALSE(one.textLists[0].isOrdered());
    EXPECT_EQ(one.headIndent, 36);
    const ParagraphStyle first = styleAt(t, QStringLiteral("first"));
    ASSERT_EQ(first.textLists.size(), 1);
    EXPECT_TRUE(first.textLists[0].isOrdered());
    const ParagraphStyle who = styleAt(t, QStringLiteral("Who")), sign = styleAt(t, QStringLiteral("Sign"));
    ASSERT_EQ(who.textBlocks.size(), 1);
    ASSERT_EQ(sign.textBlocks.size(), 1);
    EXPECT_EQ(who.textBlocks[0].column, 0);
    EXPECT_EQ(sign.textBlocks[0].column, 1);
    EXPECT_EQ(who.textBlocks[0].table, sign.textBlocks[0].table);
}

TEST(HtmlReader, fontsOfHeadingsAndCode) {
    const StyledText t = read("<h1>One</h1><h3>Three</h3><p>body <i>it</i> <b>bold</b></p><pre>pre x</pre>"
                              "<p>say <code>ls</code></p>");
    EXPECT_EQ(*t.fontAt(0), FontDescription::system(24, FontDescription::bold));
    EXPECT_EQ(*t.fontAt(at(t, QStringLiteral("Three"))), FontDescription::system(14, FontDescription::bold));
    EXPECT_EQ(*t.fontAt(at(t, QStringLiteral("body"))), FontDescription::system(12));
    EXPECT_TRUE(t.fontAt(at(t, QStringLiteral("it")))->isItalic());
    EXPECT_TRUE(t.fontAt(at(t, QStringLiteral("bold")))->isBold());
    EXPECT_TRUE(t.fontAt(at(t, QStringLiteral("pre x")))->isFixedPitch());
    EXPECT_TRUE(t.fontAt(at(t, QStringLiteral("ls")))->isFixedPitch());
    EXPECT_FALSE(t.fontAt(at(t, QStringLiteral("say")))->isFixedPitch());
}

// The nested item carries both lists, outer first, and an indent of 72, which is two levels.
// Numbering resumes at 6 after the inner list. start may be quoted with single quotes, and an
// inline style colour of red reads as srgb(1, 0, 0).
TEST(HtmlReader, nestedListsAndStartNumbers) {
    const StyledText t = read("<ol start=\"5\"><li>five<ul><li>inner</li></ul></li><li>six</li></ol>"
                              "<ol style=\"color: red\" start='3'><li>three</li></ol>");
    EXPECT_EQ(t.string(), QStringLiteral("\t5\tfive\n\t\u2022\tinner\n\t6\tsix\n\t3\tthree"));
    const ParagraphStyle inner = styleAt(t, QStringLiteral("inner"));
    ASSERT_EQ(inner.textLists.size(), 2);
    EXPECT_EQ(inner.textLists[0].startingItemNumber, 5);
    EXPECT_FALSE(inner.textLists[1].isOrdered());
    EXPECT_EQ(inner.headIndent, 72);
    EXPECT_EQ(styleAt(t, QStringLiteral("three")).textLists[0].startingItemNumber, 3);
    EXPECT_EQ(*t.attributesAt(at(t, QStringLiteral("three"))).foregroundColor, Color::srgb(1, 0, 0));
}

// A paragraph inside an item belongs to the item's list but gets no marker tab of its own.
TEST(HtmlReader, paragraphsInsideAnItemBelongToItsList) {
    const StyledText t = read("<ol><li>Start it:<div><pre>./run.sh up</pre></div></li><li>next</li></ol>");
    const ParagraphStyle code = styleAt(t, QStringLiteral("./run.sh"));
    EXPECT_EQ(code.textLists.size(), 1);
    EXPECT_FALSE(t.string().contains(QStringLiteral("\t./run")));
}

TEST(HtmlReader, lineBreaksAreLineSeparators) {
    EXPECT_EQ(read("<div>a<br>b</div>").string(), QStringLiteral("a\u2028b"));
}

// An unclosed script swallows the rest of the input. The style sheet's bold rule is never applied.
TEST(HtmlReader, scriptsAndStylesNeverBecomeText) {
    const StyledText t = read("<style>p { font-weight: bold }</style><p>kept</p><script>alert('x')</script>"
                              "<SCRIPT type=x>var y = 1;</SCRIPT><p>also</p><script>unclosed");
    EXPECT_EQ(t.string(), QStringLiteral("kept\nalso"));
    EXPECT_FALSE(t.fontAt(0)->isBold());
}

// The HTML names a style sheet and an image on disk; neither may be read.
TEST(HtmlReader, loadsNoResources) {
    QTemporaryDir dir;
    QFile css(dir.filePath(QStringLiteral("bold.css")));
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    css.write("p { font-weight: bold; color: red }");
    css.close();
    const QString url = QUrl::fromLocalFile(css.fileName()).toString();
    const QString html =
        QStringLiteral(
            "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body><p>plain</p>"
            "<img src=\"%1\"><img src=\"https://example.org/x.png\"><p>end</p></body>"
            "</html>")
            .arg(url);
    const StyledText t = HtmlReader::read(html).value();
    EXPECT_EQ(t.string(), QStringLiteral("plain\nend"));
    EXPECT_FALSE(t.fontAt(0)->isBold());
    EXPECT_FALSE(t.attributesAt(0).foregroundColor.has_value());
}

// Every malformed input must still read, and the result may be at most 8 characters longer than
// the input.
TEST(HtmlReader, malformedInputReads) {
    const QString huge = QString(200000, QLatin1Char('x'));
    for (const QString& html :
         {QStringLiteral("<div><b>open <i>never closed"), QStringLiteral("a < b and <<<>> c"),
          QStringLiteral("<p title=\"%1\">big attribute</p>").arg(huge),
          QStringLiteral("</ol></li><li>stray"), QStringLiteral("<table><tr><td>cell"),
          QStringLiteral("<ol start=99999999999><li>x</li></ol>"), QString(), QStringLiteral("<")}) {
        const StyledText t = HtmlReader::read(html).value();
        EXPECT_LE(t.length(), html.size() + 8) << html.left(60).toStdString();
    }
    // A 200,000-character attribute must not drop the paragraph's text.
    EXPECT_TRUE(HtmlReader::read(QStringLiteral("<p title=\"%1\">big attribute</p>").arg(huge))
                    .value()
                    .string()
                    .contains(QStringLiteral("big attribute")));
}

// The parser's time grows with the square of the nesting: 20,000 nested lists took it minutes.
TEST(HtmlReader, refusesDeepNesting) {
    QString deep;
    for (int i = 0; i < 20000; ++i)
        deep += QStringLiteral("<ul><li>x");
    // 20,000 nested lists are refused.
    EXPECT_FALSE(HtmlReader::read(deep).has_value());
    QString divs;
    for (int i = 0; i < HtmlReader::maxNesting + 1; ++i)
        divs += QStringLiteral("<div>");
    EXPECT_FALSE(HtmlReader::read(divs + QStringLiteral("x")).has_value());
    // chop(5) removes one "<div>", leaving exactly maxNesting levels, which are accepted.
    divs.chop(5);
    EXPECT_EQ(HtmlReader::read(divs + QStringLiteral("x")).value().string(), QStringLiteral("x"));
    // Items and paragraphs whose end tags are left out do not count as nesting.
    QString sloppy = QStringLiteral("<ul>");
    for (int i = 0; i < 1000; ++i)
        sloppy += QStringLiteral("<li><p>item<br>");
    const std::optional<StyledText> read = HtmlReader::read(sloppy);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->string().count(QStringLiteral("item")), 1000);
}

} // namespace

namespace {

// type="a" numbers with letters, and type="I" with Roman numerals, starting at III when start is
// 3.
TEST(HtmlReader, orderedMarkerStyles) {
    EXPECT_EQ(read("<ol type=\"a\"><li>x</li><li>y</li></ol>").string(), QStringLiteral("\ta\tx\n\tb\ty"));
    EXPECT_EQ(read("<ol type=\"I\" start=\"3\"><li>x</li><li>y</li></ol>").string(),
              QStringLiteral("\tIII\tx\n\tIV\ty"));
}

} // namespace
