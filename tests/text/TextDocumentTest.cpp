/*
 * Checks that TextDocumentConverter writes a StyledText into a QTextDocument and reads back the
 * same text. One test covers a round trip of every attribute, one reads a range that includes text
 * typed through a QTextCursor, and one re-resolves semantic colours for a new appearance. The
 * QTextDocument's own block formats are also checked, so what Qt displays agrees with what is
 * stored.
 */
#include "Samples.h"
#include "text/TextDocumentConverter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace nimbral;

TEST(TextDocumentConverter, roundTripsEveryAttribute) {
    StyledText t = test::conventionsSample();
    // The added paragraph carries a highlight, an underline and a paragraph style with every field
    // set, so the round trip covers these besides what the sample has.
    Attributes extra = RichTextEditor::defaultAttributes();
    extra.backgroundColor = Color::named(SemanticColor::systemYellow, 0.35);
    extra.underline = 1;
    ParagraphStyle p;
    p.alignment = TextAlignment::center;
    p.paragraphSpacing = 6;
    p.lineSpacing = 4;
    p.tabStops = {{TextAlignment::right, 100}};
    p.textLists = {TextList{QStringLiteral("{disc}"), 1}};
    extra.paragraphStyle = p;
    t.append(QStringLiteral("\n"), RichTextEditor::defaultAttributes());
    t.append(QStringLiteral("highlighted\n"), extra);
    QTextDocument document;
    TextDocumentConverter::setText(document, t);
    EXPECT_EQ(document.toPlainText(), t.string());
    const StyledText back = TextDocumentConverter::read(document);
    EXPECT_EQ(back.string(), t.string());
    test::expectSame(t, back);
    // Qt sees the visible properties.
    const QTextBlock heading = document.findBlockByNumber(1);
    EXPECT_EQ(heading.blockFormat().topMargin(), 8);
    const QTextBlock bullet = document.findBlockByNumber(3);
    EXPECT_EQ(bullet.blockFormat().leftMargin() + bullet.blockFormat().textIndent(), 18);
}

TEST(TextDocumentConverter, readsARangeAndTypedText) {
    QTextDocument document;
    TextDocumentConverter::setText(
        document, StyledText(QStringLiteral("one\ntwo"), RichTextEditor::defaultAttributes()));
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" more")); // typed: takes the format at the caret
    // In "one\ntwo more", range {2, 6} is "e\ntwo ". Text typed at the caret must read back with
    // the default attributes, just like the text written by setText.
    const StyledText range = TextDocumentConverter::read(document, {2, 6});
    EXPECT_EQ(range.string(), QStringLiteral("e\ntwo "));
    EXPECT_EQ(range, StyledText(QStringLiteral("e\ntwo "), RichTextEditor::defaultAttributes()));
}

TEST(TextDocumentConverter, resolvesSemanticColoursPerAppearance) {
    Attributes a = RichTextEditor::defaultAttributes();
    StyledText t(QStringLiteral("label "), a);
    a.foregroundColor = Color::srgb(1, 0, 0);
    t.append(QStringLiteral("red"), a);
    QTextDocument document;
    TextDocumentConverter::setText(document, t, Appearance::light);
    QTextCursor cursor(&document);
    cursor.setPosition(1);
    // With the light appearance the label colour resolves to a colour whose red is 0. After
    // resolving for dark it is 255, while the fixed sRGB red keeps its value.
    EXPECT_EQ(cursor.charFormat().foreground().color().red(), 0);
    TextDocumentConverter::resolveColors(document, Appearance::dark);
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().foreground().color().red(), 255);
    cursor.setPosition(8);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
    // Reading back yields the semantic colour and not its resolved form, so the text equals the
    // original.
    EXPECT_EQ(TextDocumentConverter::read(document), t);
}
