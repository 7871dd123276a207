/*
 * Table-driven checks of ListTyping's return and space rules. Each case is parsed into a styled
 * text and a caret by the shared marked-text helpers. The rule under test returns an optional
 * TextChange, and outcome applies it and marks the new caret, so every case compares as one plain
 * string. The separate tests check which attributes the inserted marker and the following typing
 * receive.
 */
#include "text/ListTyping.h"

#include "MarkedText.h"

#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// One editing case: the expected text holds the caret where the change leaves it, or the literal
// "no change" when the rule returns nothing.
struct Case {
    const char16_t* input; // "‸" is the caret
    const char16_t* expected;
};

// Labels a failing case in gtest output by its input, caret mark included.
std::string name(const Case& c) {
    return QString::fromUtf16(c.input).toStdString();
}

// The input is built in body attributes first, and then the caret mark is removed, so its index
// becomes the selection location.
Marked parse(const char16_t* s) {
    return unmark(bodyText(QString::fromUtf16(s)));
}

} // namespace

TEST(ListTyping, returnContinuesOrEndsTheList) {
    // Numbers count up from the item's own number, and 99999999999 restarts at 1. A return after a
    // bare marker removes that marker instead of adding another. Items led by other glyphs, such
    // as the venue and question cases, continue with a bullet.
    const Case cases[] = {
        {u"\u2022 a\u2038", u"\u2022 a\n\u2022 \u2038"},
        {u"\u2218 b\u2038", u"\u2218 b\n\u2218 \u2038"},
        {u"\u2022 a\u2038b", u"\u2022 a\n\u2022 \u2038b"},
        {u"\u2192 Call the venue\u2038", u"\u2192 Call the venue\n\u2022 \u2038"},
        {u"? who\u2038", u"? who\n\u2022 \u2038"},
        {u"3. c\u2038", u"3. c\n4. \u2038"},
        {u"x\n9. y\u2038\nz", u"x\n9. y\n10. \u2038\nz"},
        {u"99999999999. y\u2038", u"99999999999. y\n1. \u2038"},
        {u"\u2610 a\u2038", u"\u2610 a\n\u2610 \u2038"},
        {u"\u2022 \u2038", u"\u2038"},
        {u"a\n12. \u2038", u"a\n\u2038"},
        {u"\u2610 \u2038\nnext", u"\u2038\nnext"},
        {u"plain\u2038", u"no change"},
        {u"\u2022a\u2038", u"no change"},
        {u"10) a\u2038", u"no change"},
        {u"- a\u2038", u"no change"},
    };
    for (const Case& c : cases) {
        const Marked in = parse(c.input);
        // typingAt copies the view, so the attributes just before the caret are passed as the
        // typing attributes.
        EXPECT_EQ(outcome(in, ListTyping::newline(in.text, in.selection.location,
                                                  typingAt(in.text, in.selection.location))),
                  QString::fromUtf16(c.expected))
            << name(c);
    }
}

TEST(ListTyping, returnAfterATickedItemStartsUnticked) {
    Attributes ticked = body();
    ticked.strikethrough = 1;
    ticked.foregroundColor = secondaryLabelColor();
    const StyledText text =
        bodyText(QStringLiteral("\u2611 ")) + StyledText(QStringLiteral("tickets"), ticked);
    // The caret sits after the struck-through run, and that run's attributes are the typing
    // attributes, yet the new unticked box must not inherit them.
    const std::optional<TextChange> change = ListTyping::newline(text, text.length(), ticked);
    ASSERT_TRUE(change);
    const StyledText after = applied(text, *change);
    EXPECT_EQ(after.string(), QStringLiteral("\u2611 tickets\n\u2610 "));
    const Attributes marker = after.attributesAt(after.length() - 1);
    EXPECT_EQ(marker.strikethrough, std::nullopt);
    EXPECT_EQ(marker.foregroundColor, labelColor());
    EXPECT_EQ(change->typingAttributes, marker);
}

TEST(ListTyping, returnOnABareMarkerEndsTheListStyle) {
    Attributes list = body();
    list.paragraphStyle = TextConventions::listParagraphStyle(0, QStringLiteral("\u2022 "), body());
    const StyledText text = StyledText(QStringLiteral("\u2022 a\n\u2022 \nb"), list);
    // Offset 6 is the caret right after the second marker: "• a\n" takes offsets 0 to 3, and the
    // marker and its space take 4 and 5.
    const std::optional<TextChange> change = ListTyping::newline(text, 6, list);
    ASSERT_TRUE(change);
    const StyledText after = applied(text, *change);
    EXPECT_EQ(after.string(), QStringLiteral("\u2022 a\n\nb"));
    // Offset 4 is now the empty line where the bare marker stood, so it has lost the list style
    // while the first item keeps it.
    EXPECT_EQ(after.attributesAt(4).paragraphStyle, std::nullopt);
    EXPECT_EQ(after.attributesAt(0).paragraphStyle, list.paragraphStyle);
    ASSERT_TRUE(change->typingAttributes);
    EXPECT_EQ(change->typingAttributes->paragraphStyle, std::nullopt);
    EXPECT_EQ(change->typingAttributes->font, list.font);
}

TEST(ListTyping, spaceMakesMarkers) {
    const Case cases[] = {
        {u"-\u2038", u"\u2022 \u2038"},
        {u"*\u2038", u"\u2022 \u2038"},
        {u"[]\u2038", u"\u2610 \u2038"},
        {u"[ ]\u2038", u"\u2610 \u2038"},
        {u"x\n-\u2038\ny", u"x\n\u2022 \u2038\ny"},
        {u"-\u2038x", u"\u2022 \u2038x"},
        {u"a-\u2038", u"no change"},
        {u" -\u2038", u"no change"},
        {u"--\u2038", u"no change"},
        {u"[x]\u2038", u"no change"},
        {u"\u2038-", u"no change"},
    };
    for (const Case& c : cases) {
        const Marked in = parse(c.input);
        // The caret is just after the typed character, and body() is passed as the typing
        // attributes.
        EXPECT_EQ(outcome(in, ListTyping::space(in.text, in.selection.location, body())),
                  QString::fromUtf16(c.expected))
            << name(c);
    }
}

TEST(ListTyping, markerTakesTheTypingAttributes) {
    Attributes bold = body();
    bold.font = bold.font->withBold();
    const StyledText text = bodyText(QStringLiteral("-"));
    // The caret at 1 follows the hyphen, and the new marker takes the bold typing attributes
    // rather than the hyphen's own.
    const std::optional<TextChange> change = ListTyping::space(text, 1, bold);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->replacement, StyledText(QStringLiteral("\u2022 "), bold));
}
