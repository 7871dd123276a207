/*
 * Round-trip and loading tests for the stored note form. RichTextEditor::data packs a styled text
 * into bytes that begin with "rtfd", which Rtfd::unflatten splits into named entries, and
 * RichTextEditor::load reads them back. Rtf::read and Rtf::write handle bare RTF. Samples come
 * from the shared conventions builder, and expectSame compares each loaded text with its source
 * run by run. Hand-written RTF checks the load rules for colours, link underlines and code
 * colouring, and damaged or truncated data must load as nothing.
 */
#include "Samples.h"
#include "text/Rtf.h"
#include "text/Rtfd.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace nimbral;

using test::expectSame;

TEST(StoredForm, roundTripsEveryLineKindOfTheConventions) {
    // Three sizes, so that sizes other than the default survive too.
    for (double size : {17.0, 12.0, 30.0}) {
        const StyledText t = test::conventionsSample(size);
        const std::optional<QByteArray> data = RichTextEditor::data(t);
        ASSERT_TRUE(data);
        ASSERT_TRUE(data->startsWith("rtfd"));
        const std::optional<StyledText> back = RichTextEditor::load(*data);
        ASSERT_TRUE(back);
        expectSame(t, *back);
    }
}

TEST(StoredForm, lineSpacingSurvivesOnTheFirstLineOnly) {
    // Line spacing goes on the first paragraph only, and after loading the second paragraph must
    // show none, so the style does not leak across the break.
    StyledText t(QStringLiteral("\ta\nb"), RichTextEditor::defaultAttributes());
    ParagraphStyle spaced;
    spaced.lineSpacing = 4;
    // paragraphRange({0, 0}) widens the empty range to the whole first paragraph, "\ta\n".
    t.addAttribute(AttributeKey::paragraphStyle, spaced, t.paragraphRange({0, 0}));
    const std::optional<StyledText> back = RichTextEditor::load(*RichTextEditor::data(t));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->attributesAt(0).paragraphStyle->lineSpacing, 4);
    EXPECT_EQ(back->attributesAt(back->length() - 1).paragraphStyle.value_or(ParagraphStyle{}).lineSpacing,
              0);
    expectSame(t, *back);
}

TEST(StoredForm, emptyTextRoundTrips) {
    const std::optional<StyledText> back = RichTextEditor::load(*RichTextEditor::data(StyledText()));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEmpty());
}

TEST(StoredForm, entriesHoldTheTextAndEachAttachment) {
    const StyledText t = test::conventionsSample();
    const auto entries = Rtfd::unflatten(*RichTextEditor::data(t));
    ASSERT_TRUE(entries);
    // One entry per attachment plus the text: the image first, TXT.rtf last.
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].name, QStringLiteral("Pasted Graphic.png"));
    EXPECT_EQ((*entries)[0].contents, test::smallPng());
    EXPECT_EQ((*entries)[1].name, QStringLiteral("TXT.rtf"));
}

TEST(StoredForm, duplicateAttachmentNamesGetUniqueEntries) {
    Attributes a = RichTextEditor::defaultAttributes();
    // Both attachments take the text entry's own name, yet storage must still yield three distinct
    // entries, each content staying with its character.
    a.attachment = Attachment{QStringLiteral("TXT.rtf"), QByteArray("one"), 10, 10};
    StyledText t(QString(QChar(0xFFFC)), a);
    a.attachment = Attachment{QStringLiteral("TXT.rtf"), QByteArray("two"), 10, 10};
    t.append(QString(QChar(0xFFFC)), a);
    const auto entries = Rtfd::unflatten(*RichTextEditor::data(t));
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 3u);
    const auto back = RichTextEditor::load(*RichTextEditor::data(t));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->attributesAt(0).attachment->contents, QByteArray("one"));
    EXPECT_EQ(back->attributesAt(1).attachment->contents, QByteArray("two"));
}

TEST(StoredForm, loadRules) {
    // In the colour table, near-black and near-white both load as the label colour while grey and
    // red keep their colour. The link's underline is dropped. The line in the second font is
    // coloured as code, and a mono word inside prose is not.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fmodern Menlo-Regular;}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red250\\green250\\blue250;\\red40\\green40\\blue40;"
        "\\red200\\green30\\blue30;}"
        "\\f0\\fs24 none \\cf1 black \\cf2 white \\cf3 grey \\cf4 red "
        "{\\field{\\*\\fldinst{HYPERLINK \"https://x.org/\"}}{\\fldrslt \\ul link}}\\\n"
        "\\f1 select 1 -- hi\\\n"
        "\\f0 text \\f1\\cf4 inline\\f0 \\cf0\\\n}";
    const std::optional<StyledText> t = RichTextEditor::load(rtf);
    ASSERT_TRUE(t);
    const QString s = t->string();
    auto colorAt = [&](const char* word) {
        return t->attributesAt(int(s.indexOf(QLatin1String(word)))).foregroundColor;
    };
    EXPECT_EQ(colorAt("none"), labelColor());
    EXPECT_EQ(colorAt("black"), labelColor());
    EXPECT_EQ(colorAt("white"), labelColor());
    EXPECT_NE(colorAt("grey"), labelColor());
    EXPECT_NE(colorAt("red"), labelColor());
    EXPECT_EQ(t->attributesAt(int(s.indexOf(QLatin1String("link")))).link, QStringLiteral("https://x.org/"));
    EXPECT_FALSE(t->attributesAt(int(s.indexOf(QLatin1String("link")))).underline);
    // The whole line set in the second font is coloured as code, part by part: leading word,
    // number and trailing comment.
    EXPECT_EQ(colorAt("select"), Color::named(SemanticColor::systemPurple));
    EXPECT_EQ(colorAt("1 --"), Color::named(SemanticColor::systemOrange));
    EXPECT_EQ(colorAt("-- hi"), secondaryLabelColor());
    EXPECT_EQ(colorAt("inline"), labelColor());
}

TEST(StoredForm, badDataLoadsAsNothing) {
    // Empty data, text that is not RTF, and an rtfd header followed only by four zero bytes all
    // fail.
    EXPECT_FALSE(RichTextEditor::load(QByteArray()));
    EXPECT_FALSE(RichTextEditor::load("hello"));
    EXPECT_FALSE(RichTextEditor::load(QByteArray("rtfd\0\0\0\0", 8)));
    QByteArray good = *RichTextEditor::data(test::conventionsSample());
    // Cuts from inside the header up to halfway through must all fail rather than load part of the
    // text.
    for (int cut : {9, 12, 20, 40, int(good.size()) / 2})
        EXPECT_FALSE(RichTextEditor::load(good.left(cut))) << cut;
    // A lying count of entries.
    QByteArray lying = good;
    lying[12] = char(0xff);
    lying[13] = char(0xff);
    EXPECT_FALSE(RichTextEditor::load(lying));
    // Too deep nesting.
    EXPECT_FALSE(RichTextEditor::load("{\\rtf1 " + QByteArray(100000, '{')));
}

TEST(RtfReader, readsOtherWriters) {
    // Code pages, \u escapes with fallbacks and surrogate pairs, unknown destinations.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}"
        "{\\f1\\fnil\\fcharset128 MS Mincho;}}{\\*\\generator Word;}{\\stylesheet{\\s0 Normal;}}"
        "{\\info{\\title T}}{\\*\\unknowndest junk {nested}}\\pard\\plain "
        "\\'cf\\'f0\\'e8\\b bold\\b0  \\i it\\i0\\par "
        "\\f1 \\'93\\'fa\\'96\\'7b\\f0\\par "
        "\\uc1\\u8364?\\u-10179?\\u-8704? \\bin3 {}\\ end\\par}";
    const std::optional<StyledText> t = Rtf::read(rtf);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->string(),
              QStringLiteral("\u041f\u0440\u0438bold it\n\u65e5\u672c\n\u20ac\U0001F600  end\n"));
    // Offset 3 is the first letter of "bold", right after the three decoded characters, and offset
    // 8 falls inside "it".
    EXPECT_TRUE(t->fontAt(3)->isBold());
    EXPECT_EQ(t->fontAt(3)->family, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(t->fontAt(8)->isItalic());
    // Huge numbers and invalid code pages do not matter.
    EXPECT_TRUE(
        Rtf::read("{\\rtf1\\ansicpg99999999999999999\\fs999999999999999999 \\'e9x\\li-99999999999 y}"));
}

// Covers attributes beyond the conventions: an sRGB colour with alpha, a named background with
// alpha, underline, right alignment, both spacings, tab stops of each alignment including a
// fractional one, and both indents.
TEST(StoredForm, roundTripsOtherAttributes) {
    Attributes a = RichTextEditor::defaultAttributes();
    a.foregroundColor = Color::srgb(0.8, 0.1, 0.2, 0.5);
    a.backgroundColor = Color::named(SemanticColor::systemYellow, 0.35);
    a.underline = 1;
    ParagraphStyle p;
    p.alignment = TextAlignment::right;
    p.paragraphSpacing = 6;
    p.paragraphSpacingBefore = 3.5;
    p.lineSpacing = 2;
    p.tabStops = {{TextAlignment::left, 36}, {TextAlignment::center, 100}, {TextAlignment::right, 200.5}};
    p.defaultTabInterval = 28;
    p.firstLineHeadIndent = 10;
    p.headIndent = 30;
    a.paragraphStyle = p;
    StyledText t(QStringLiteral("coloured\n"), a);
    Attributes b = RichTextEditor::defaultAttributes(13);
    // A named family at a fractional size, bold and italic together.
    b.font = FontDescription::named(QStringLiteral("Helvetica Neue"), 11.5, FontDescription::bold, true);
    b.foregroundColor = Color::named(SemanticColor::systemIndigo);
    ParagraphStyle centred;
    centred.alignment = TextAlignment::center;
    b.paragraphStyle = centred;
    t.append(QStringLiteral("Helvetica bold italic"), b);
    Attributes c = b;
    c.font = FontDescription::system(13, FontDescription::semibold).withItalic();
    c.paragraphStyle = centred;
    t.append(QStringLiteral(" semibold italic\n"), c);
    // Text lists, as pasted HTML brings them: the marker is in the string.
    Attributes item = RichTextEditor::defaultAttributes();
    ParagraphStyle listStyle;
    listStyle.headIndent = 36;
    // A TextList holds a marker format and a starting number. The second item nests a decimal list
    // starting at 3 under the disc list.
    listStyle.textLists = {TextList{QStringLiteral("{disc}"), 1}};
    item.paragraphStyle = listStyle;
    t.append(QStringLiteral("\t\u2022\tapples\n"), item);
    listStyle.headIndent = 72;
    listStyle.textLists.append(TextList{QStringLiteral("{decimal}"), 3});
    item.paragraphStyle = listStyle;
    t.append(QStringLiteral("\t3\tgreen\n"), item);
    const std::optional<StyledText> back = RichTextEditor::load(*RichTextEditor::data(t));
    ASSERT_TRUE(back);
    test::expectSame(t, *back);
}

TEST(StoredForm, roundTripsTableCells) {
    const Attributes body = RichTextEditor::defaultAttributes();
    StyledText t(QStringLiteral("Before\n"), body);
    // Each cell is its own paragraph, whose style holds one TextBlock giving the table, row and
    // column, with spans of 1.
    auto cell = [&](const QString& s, int table, int row, int column) {
        Attributes a = body;
        ParagraphStyle p;
        p.textBlocks = {TextBlock{table, row, column, 1, 1}};
        a.paragraphStyle = p;
        t.append(s + QLatin1Char('\n'), a);
    };
    cell(QStringLiteral("a"), 1, 0, 0);
    cell(QStringLiteral("b"), 1, 0, 1);
    cell(QStringLiteral("c"), 1, 1, 0);
    // An empty cell must survive as well.
    cell(QString(), 1, 1, 1);
    t.append(QStringLiteral("Between\n"), body);
    // A second table after a plain paragraph, so the two tables must stay apart.
    cell(QStringLiteral("only"), 2, 0, 0);
    t.append(QStringLiteral("After"), body);
    const QByteArray rtf = Rtf::write(t);
    // The writer must emit real RTF table rows, not only plain paragraphs.
    EXPECT_TRUE(rtf.contains("\\trowd")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\cell \\row")) << rtf.toStdString();
    const std::optional<StyledText> back = RichTextEditor::load(*RichTextEditor::data(t));
    ASSERT_TRUE(back);
    test::expectSame(t, *back);
}

TEST(RtfReader, readsWhatTheMacOSTextSystemWrites) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2822\n"
        "\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fnil\\fcharset0 "
        ".SFNS-Regular;\\f1\\fnil\\fcharset0 "
        ".AppleSystemUIFontMonospaced-Regular;}\n"
        "{\\colortbl;\\red255\\green255\\blue255;\\red14\\green14\\blue14;}\n"
        "{\\*\\expandedcolortbl;;\\cssrgb\\c6700\\c6700\\c6700;}\n"
        "\\pard\\tx720\\tx1440\\tx2160\\pardirnatural\\partightenfactor0\n\n"
        "\\f0\\fs24 \\cf0 Plain \\ul under\\ulnone  and \\strike \\strikec0 struck\\strike0\\striked0  "
        "{\\field{\\*\\fldinst{HYPERLINK \"https://x.org/\"}}{\\fldrslt \\cf2 \\ul \\ulc2 link}}\\\n}";
    const std::optional<StyledText> t = RichTextEditor::load(rtf);
    ASSERT_TRUE(t);
    const QString s = t->string();
    EXPECT_EQ(s, QStringLiteral("Plain under and struck link\n"));
    // \fs24 counts half-points, so the text loads as a 12-point system font.
    EXPECT_EQ(t->fontAt(0), FontDescription::system(12));
    EXPECT_EQ(t->attributesAt(int(s.indexOf(QLatin1String("under")))).underline, 1);
    EXPECT_FALSE(t->attributesAt(int(s.indexOf(QLatin1String(" and")))).underline);
    EXPECT_EQ(t->attributesAt(int(s.indexOf(QLatin1String("struck")))).strikethrough, 1);
    const Attributes& link = t->attributesAt(int(s.indexOf(QLatin1String("link"))));
    EXPECT_EQ(link.link, QStringLiteral("https://x.org/"));
    EXPECT_FALSE(link.underline);                  // load rule 2
    EXPECT_EQ(link.foregroundColor, labelColor()); // near-black grey: load rule 1
    const ParagraphStyle p = t->attributesAt(0).paragraphStyle.value_or(ParagraphStyle{});
    // \tx positions are in twips, 20 to a point, so the third stop at 2160 loads as 108.
    ASSERT_EQ(p.tabStops.size(), 3);
    EXPECT_EQ(p.tabStops[2].location, 108);
}
