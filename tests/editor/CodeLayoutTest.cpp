/*
 * Checks how the editor lays out and paints code in an EditorFixture view. The tests measure the
 * gaps between block rectangles, ask CodeLayoutManager which lines count as code, type and undo
 * inside code to watch its colouring, and sample pixels from a grab of the viewport to find the
 * boxes and pills painted behind code.
 */
#include "EditorFixture.h"
#include "editor/CodeLayoutManager.h"
#include "support/Wait.h"
#include "text/RichTextEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>

using namespace nimbral;
using namespace nimbral::test;

namespace {

class CodeLayout : public EditorFixture {
protected:
    QRectF blockRect(int number) const {
        return view->document()->documentLayout()->blockBoundingRect(
            view->document()->findBlockByNumber(number));
    }
    // Rounds the point to whole pixels before reading the colour.
    QColor pixel(const QImage& image, QPointF p) const { return image.pixelColor(p.toPoint()); }
    QImage picture() const { return view->viewport()->grab().toImage(); }
    // The root frame's left margin is where text lines start, so points just left of it fall
    // inside a code box but on no glyph.
    double textLeft() const { return view->document()->rootFrame()->frameFormat().leftMargin(); }
};

TEST_F(CodeLayout, codeBlocksGetAirAboveAndBelowThatIsNeverStored) {
    // Blocks are 0 "Text", 1 to 3 the three code lines, and 4 "Text". Air is expected only at the
    // two prose and code edges.
    const StyledText t = body(QStringLiteral("Text\n")) +
                         code(QStringLiteral("SELECT 1\nFROM t\nWHERE x\n")) + body(QStringLiteral("Text"));
    open(t);
    const auto gapBefore = [&](int n) { return blockRect(n).top() - blockRect(n - 1).bottom(); };
    EXPECT_NEAR(gapBefore(1), CodeLayoutManager::blockAir, 0.5);
    EXPECT_NEAR(gapBefore(2), 0, 0.5);
    EXPECT_NEAR(gapBefore(3), 0, 0.5);
    EXPECT_NEAR(gapBefore(4), CodeLayoutManager::blockAir, 0.5);
    // The styled text still equals t, so the air is added by the layout and never written into the
    // text's attributes.
    EXPECT_EQ(view->styledText(), t);

    // Typing a line of prose into the block splits it: the air follows the new edges.
    caretAt(t.string().indexOf(QLatin1String("WHERE")));
    Attributes prose = RichTextEditor::defaultAttributes(NimbralTextView::fontSize());
    // Inserting "and\n" as prose before WHERE gives blocks SELECT, FROM, and, WHERE. Blocks 3 and
    // 4 now sit on new prose and code edges, so each gets air.
    ASSERT_TRUE(view->apply(
        {{view->selectedRange().location, 0}, StyledText(QStringLiteral("and\n"), prose), {}, {}}));
    EXPECT_NEAR(gapBefore(3), CodeLayoutManager::blockAir, 0.5);
    EXPECT_NEAR(gapBefore(4), CodeLayoutManager::blockAir, 0.5);
    EXPECT_FALSE(view->styledText().attributesAt(0).paragraphStyle);
}

TEST_F(CodeLayout, emptyLineIsCodeWhenItsLineFeedIsMono) {
    open(body(QStringLiteral("a\n")) + code(QStringLiteral("SELECT 1\n\n")) + body(QStringLiteral("x `y`")));
    const QTextDocument& d = *view->document();
    // Blocks are "a", "SELECT 1", the empty line whose line feed is mono, and "x `y`". Backticks
    // in body text do not make a line code.
    const std::vector<bool> expected = {false, true, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CodeLayoutManager::isCodeLine(d.findBlockByNumber(i)), expected[size_t(i)]) << i;
}

TEST_F(CodeLayout, typingInCodeRecoloursOnlyThatBlockAndUndoTakesTheColourBack) {
    const StyledText t = body(QStringLiteral("Intro\n")) + code(QStringLiteral("SELEC"));
    open(t);
    type(QStringLiteral("T"));
    const StyledText typed = view->styledText();
    ASSERT_EQ(typed.string(), QStringLiteral("Intro\nSELECT"));
    // Index 6 is the "S" of SELECT, just after "Intro\n". It must be recoloured, while prose at
    // index 0 keeps the label colour.
    EXPECT_NE(typed.attributesAt(6).foregroundColor, labelColor());
    EXPECT_EQ(typed.attributesAt(0).foregroundColor, labelColor());
    key(Qt::Key_Z, Qt::ControlModifier);
    // Undo brings back t exactly, colours included, and redo brings back the recoloured text.
    EXPECT_EQ(view->styledText(), t);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view->styledText(), typed);
    ASSERT_TRUE(waitUntil([&] { return recorder->rtfdWrites > 0; }));
    // The stored text must match the recoloured one, so the colours are saved along with the
    // characters.
    EXPECT_EQ(stored(), typed); // the colours are part of the text
}

TEST_F(CodeLayout, boxesBehindCodePillsBehindInlineCodeAndTheEmptyCodeLineAtTheCaret) {
    // Blocks are 0 "Intro", 1 the code line, 2 "run npm i now" with inline code, and 3 the empty
    // last line.
    open(body(QStringLiteral("Intro\n")) + code(QStringLiteral("let x = 1\n")) +
         body(QStringLiteral("run ")) + code(QStringLiteral("npm i")) + body(QStringLiteral(" now\n")));
    const double x = textLeft() - 4; // inside a box, left of where lines start
    const QImage plain = picture();
    const QColor background = pixel(plain, {x, blockRect(0).center().y()});
    EXPECT_NE(pixel(plain, {x, blockRect(1).center().y()}), background);
    EXPECT_EQ(pixel(plain, {x, blockRect(2).center().y()}), background);
    // The pill starts a little before the inline code.
    const QTextLine line = view->document()->findBlockByNumber(2).layout()->lineAt(0);
    // cursorToX(4) is where "npm i" starts after "run ", and 2 pixels to its left must already be
    // inside the pill.
    const double pillX = blockRect(2).left() + line.cursorToX(4) - 2;
    EXPECT_NE(pixel(plain, {pillX, blockRect(2).center().y()}), background);
    // cursorToX(2) lies inside "run", which is prose, so no pill is painted there.
    EXPECT_EQ(pixel(plain, {blockRect(2).left() + line.cursorToX(2), blockRect(2).center().y()}), background);

    // The empty last line shows a box while the caret is there with a mono typing font.
    view->moveCursor(QTextCursor::End);
    // The box on the empty last line depends on the caret being there with mono typing attributes.
    // Moving the caret to 0 takes the box away.
    view->setTypingAttributes(code(QStringLiteral("x")).attributesAt(0));
    const double emptyY = blockRect(3).center().y();
    EXPECT_NE(pixel(picture(), {x, emptyY}), background);
    caretAt(0);
    EXPECT_EQ(pixel(picture(), {x, emptyY}), background);
}

} // namespace
