/*
 * Checks how AutoFormat turns pasted content into note style. HTML goes through preparePastedHtml
 * and then HtmlReader before noteStyled restyles it against a 13-point system body font, while
 * styled plain text goes straight to noteStyled. The tests compare the resulting characters, then
 * probe fonts, colours and paragraph styles at offsets found by searching for snippets.
 */
#include "text/PasteConversion.h"

#include "text/HtmlReader.h"
#include "text/TextConventions.h"

#include <gtest/gtest.h>

// Lets gtest print QString values as quoted text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace nimbral;
using AutoFormat::noteStyled;

namespace {

// Every case restyles to this body font, and its size of 13 is also the size of the expected mono
// font.
const FontDescription body = FontDescription::system(13);

// Paste order: the HTML is prepared, read, unwrapped with value(), and only then restyled.
StyledText pasted(const QString& html) {
    return noteStyled(HtmlReader::read(AutoFormat::preparePastedHtml(html)).value(), body);
}

// Offset of the first match of needle. A missing needle records a failure and yields 0, so the
// probes that follow still get a valid index.
int at(const StyledText& t, const char16_t* needle) {
    const qsizetype i = t.string().indexOf(QString::fromUtf16(needle));
    EXPECT_GE(i, 0) << QString::fromUtf16(needle).toStdString();
    return int(std::max<qsizetype>(i, 0));
}

// Falls back to a default ParagraphStyle when none is set, so fields compare against their
// defaults instead of failing on an empty optional.
ParagraphStyle styleAt(const StyledText& t, const char16_t* needle) {
    return t.attributesAt(at(t, needle)).paragraphStyle.value_or(ParagraphStyle{});
}

TEST(PasteConversion, headingListsAndTableRow) {
    const StyledText t = pasted(QStringLiteral("<h2>Logins</h2><ul><li>one</li></ul><ol><li>first</li></ol>"
                                               "<table><tr><td>Who</td><td>Sign in</td></tr></table>"));
    // The heading becomes a plain line, list items get typed markers, and the cells of a table row
    // are joined by a tab on one line.
    EXPECT_EQ(t.string(), QStringLiteral("Logins\n\u2022 one\n1. first\nWho\tSign in"));
    EXPECT_EQ(*t.fontAt(0), FontDescription::system(22, FontDescription::bold));
    EXPECT_EQ(*t.fontAt(at(t, u"one")), body);
    // A list item's first line sits 18 points in, and its wrapped lines hang further in, past the
    // marker.
    EXPECT_EQ(styleAt(t, u"\u2022 one").firstLineHeadIndent, 18);
    EXPECT_GT(styleAt(t, u"\u2022 one").headIndent, 18);
    EXPECT_GE(styleAt(t, u"\u2022 one").paragraphSpacingBefore, 4);
}

TEST(PasteConversion, orderedListWithPreformattedBlock) {
    const StyledText t = pasted(QStringLiteral(
        "<h3>Before</h3><ol><li>Start it:<div><div><pre>./run.sh up</pre></div><div><span "
        "tabindex=\"-1\"></span>"
        "</div></div></li><li><strong>Open</strong> it.<ul><li>sub point</li></ul></li></ol><p>After.</p>"));
    EXPECT_EQ(t.string(),
              QStringLiteral("Before\n1. Start it:\n./run.sh up\n2. Open it.\n\u2022 sub point\nAfter."));
    const int code = at(t, u"./run.sh up");
    // Every run across the 11 characters of the preformatted line must be fixed pitch, not only
    // the first character.
    t.enumerateRuns({code, 11}, [](const Attributes& a, TextRange) { EXPECT_TRUE(a.font->isFixedPitch()); });
    EXPECT_EQ(*t.attributesAt(code).foregroundColor, Color::named(SemanticColor::systemBlue));
    EXPECT_GT(styleAt(t, u"./run.sh").firstLineHeadIndent, styleAt(t, u"1. Start").firstLineHeadIndent);
    // The number marker stays regular while the strong word after it is bold.
    EXPECT_FALSE(t.fontAt(at(t, u"2."))->isBold());
    EXPECT_TRUE(t.fontAt(at(t, u"Open"))->isBold());
    EXPECT_GT(styleAt(t, u"\u2022 sub point").headIndent, styleAt(t, u"2. Open it.").headIndent);
    EXPECT_GE(styleAt(t, u"After.").paragraphSpacingBefore, 8);
}

TEST(PasteConversion, numberingContinuesFromTheSourceStart) {
    // The source's start of 5 carries into the numbering, and the later list restarts at 1.
    EXPECT_EQ(
        pasted(QStringLiteral("<ol start=\"5\"><li>five</li><li>six</li></ol><p>x</p><ol><li>one</li></ol>"))
            .string(),
        QStringLiteral("5. five\n6. six\nx\n1. one"));
}

TEST(PasteConversion, plainTextKeepsItsCharacters) {
    // Georgia 20 covers most characters, and the first 10 are then set to Georgia 14.
    StyledText source(QStringLiteral("First line\nSecond, in Georgia\n\nThird"),
                      Attributes{FontDescription::named(QStringLiteral("Georgia"), 20)});
    source.addAttribute(AttributeKey::font, FontDescription::named(QStringLiteral("Georgia"), 14), {0, 10});
    source.addAttribute(AttributeKey::link, QStringLiteral("https://example.org/"), {11, 6});
    source.addAttribute(AttributeKey::strikethrough, 1, {0, 5});
    // The copy proves that noteStyled leaves its argument unchanged.
    const StyledText copy = source;
    const StyledText t = noteStyled(source, body);
    EXPECT_EQ(t.string(), source.string());
    EXPECT_TRUE(source == copy);
    // 20 points are most of the text, so they are the body; 14 of 20 is smaller than the body.
    EXPECT_EQ(*t.fontAt(12), body);
    EXPECT_EQ(*t.fontAt(0), body);
    EXPECT_EQ(t.attributesAt(11).link, QStringLiteral("https://example.org/"));
    // Links and strikethrough pass through, while the foreground colour becomes the label colour.
    EXPECT_EQ(t.attributesAt(0).strikethrough, 1);
    EXPECT_EQ(*t.attributesAt(0).foregroundColor, labelColor());
}

TEST(PasteConversion, trailingJunkBlankLinesBeforeCodeAndCommentState) {
    const FontDescription courier = FontDescription::named(QStringLiteral("Courier"), 12);
    // The intro ends in a space, a no-break space and blank lines, all of which are dropped. The
    // Courier span runs from the comment opener to "plain", and a single character of "y here" is
    // also Courier.
    StyledText source(
        QStringLiteral("Intro \u00A0\n\n/* open\nstill comment */\nx = 1; // done\nplain y here\n\n"));
    const int code = int(source.string().indexOf(u"/*"));
    const int codeEnd = int(source.string().indexOf(u"plain"));
    source.addAttribute(AttributeKey::font, courier, {code, codeEnd - code});
    source.addAttribute(AttributeKey::font, courier, {int(source.string().indexOf(u"y here")), 1});
    const StyledText t = noteStyled(source, body);
    EXPECT_EQ(t.string(), QStringLiteral("Intro\n/* open\nstill comment */\nx = 1; // done\nplain y here"));
    const Color comment = secondaryLabelColor();
    // The block comment opened on one line still colours its continuation line, so comment state
    // is carried from line to line.
    EXPECT_EQ(*t.attributesAt(at(t, u"still")).foregroundColor, comment);
    EXPECT_EQ(*t.attributesAt(at(t, u"x =")).foregroundColor, labelColor());
    EXPECT_EQ(*t.attributesAt(at(t, u"1;")).foregroundColor, Color::named(SemanticColor::systemOrange));
    EXPECT_EQ(*t.fontAt(at(t, u"x =")), TextConventions::monoFont(13));
    EXPECT_EQ(*t.fontAt(at(t, u"y here")), TextConventions::monoFont(13));
    // The lone Courier character becomes mono but is not coloured as code.
    EXPECT_EQ(*t.attributesAt(at(t, u"y here")).foregroundColor, labelColor());
    EXPECT_EQ(styleAt(t, u"x =").defaultTabInterval > 0, true);
}

TEST(PasteConversion, emptyInput) {
    // An empty source yields an empty result.
    EXPECT_TRUE(noteStyled(StyledText(), body).isEmpty());
}

} // namespace

namespace {

// None of the malformed inputs may throw. Two are also checked for their text: unclosed items
// still nest, and a negative start falls back to 1.
TEST(PasteConversion, malformedHtmlPastes) {
    for (const char* html :
         {"<ol><li>one<li>two<ul><li>three", "<pre>unclosed <b>bold", "<<<>>>", "<td>x</td></tr>",
          "<ol start=-4><li>neg</li></ol>", "<ul><li></li><li>\t\t</li></ul>", "<pre>\n\n\n</pre>"})
        EXPECT_NO_THROW(pasted(QString::fromUtf8(html))) << html;
    EXPECT_EQ(pasted(QStringLiteral("<ol><li>one<li>two<ul><li>three")).string(),
              QStringLiteral("1. one\n2. two\n\u2022 three"));
    EXPECT_EQ(pasted(QStringLiteral("<ol start=-4><li>neg</li></ol>")).string(), QStringLiteral("1. neg"));
}

} // namespace
