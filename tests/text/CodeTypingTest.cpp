#include "text/CodeTyping.h"

#include "MarkedText.h"
#include "text/CodeLines.h"
#include "text/EditorCodeLines.h"
#include "text/RichTextEditor.h"

#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;
using CodeTyping::Action;

namespace {

// An empty Color stands in when no foreground is set, so assertions compare plain values.
Color colorAt(const StyledText& t, int position) {
    return t.attributesAt(position).foregroundColor.value_or(Color{});
}

} // namespace

TEST(CodeTyping, backtickAction) {
    struct Case {
        const char* before;
        const char* after;
        bool inCode;
        std::optional<Action> expected;
    };
    // Two backticks with only blanks after the caret give a fence whose flag mirrors inCode, and
    // an unmatched earlier backtick before text gives inline code starting at that backtick's
    // offset, e.g. 8 in '`a` and `b'. A trailing lone backtick or backtick plus space, a double
    // backtick inside text, a non-blank after the caret, or a backtick inside code gives nothing.
    const Case cases[] = {
        {"``", "", false, Action::fence(false)},
        {"``", "", true, Action::fence(true)},
        {"\t``", "", true, Action::fence(true)},
        {"``", "  ", false, Action::fence(false)},
        {"run `npm i", "", false, Action::inlineCode(4)},
        {"`a` and `b", "", false, Action::inlineCode(8)},
        {"`a` and b", "", false, std::nullopt},
        {"x `", "", false, std::nullopt},
        {"x ``a", "", false, std::nullopt},
        {"x ` ", "", false, std::nullopt},
        {"``", "x", false, std::nullopt},
        {"SELECT `Id", "", true, std::nullopt},
        {"no backtick", "", false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeTyping::action(QString::fromLatin1(c.before), QString::fromLatin1(c.after), c.inCode),
                  c.expected)
            << c.before << (c.inCode ? " in code" : "");
}

TEST(CodeTyping, backtickMakesInlineCode) {
    // Typing the closing backtick after 'npm i' removes the opening one and sets offsets 4 to 8 in
    // monoFont(17) with the label colour, while offset 9 keeps the body font.
    const Marked in = unmark(bodyText(u(u"see `npm i\u2038 now")));
    const std::optional<TextChange> change = CodeTyping::typed(in.text, in.selection.location, body(), 17);
    ASSERT_TRUE(change);
    const StyledText after = applied(in.text, *change);
    EXPECT_EQ(marked(after.string(), change->selection), u(u"see npm i\u2038 now"));
    EXPECT_EQ(after.fontAt(4), TextConventions::monoFont(17));
    EXPECT_EQ(after.fontAt(8), TextConventions::monoFont(17));
    EXPECT_EQ(colorAt(after, 4), labelColor());
    EXPECT_EQ(after.fontAt(9), body().font);
    // What is typed next is not code.
    EXPECT_EQ(change->typingAttributes, body());
}

TEST(CodeTyping, inlineCodeIsSizedFromTheTypingFont) {
    Attributes big = body();
    big.font = TextConventions::bodyFont(30);
    const StyledText text = StyledText(QStringLiteral("`x"), big);
    // The code size follows the typing font, not the 17 argument: a 30-point body font yields a
    // 28-point monospaced font.
    const std::optional<TextChange> change = CodeTyping::typed(text, 2, big, 17);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->replacement.fontAt(0), FontDescription::monospacedSystem(28));
}

TEST(CodeTyping, thirdBacktickMakesACodeBlock) {
    struct Case {
        const char* name;
        StyledText input;
        QString expected;
    };
    // Each time the two backticks and any indentation before them disappear, the caret stays on
    // the emptied line, and text after the caret, such as the two spaces, is kept.
    const Case cases[] = {
        {"at the end", bodyText(u(u"intro\n``\u2038")), u(u"intro\n\u2038")},
        {"before a line", bodyText(u(u"intro\n``\u2038\nmore")), u(u"intro\n\u2038\nmore")},
        {"indented", bodyText(u(u"\t``\u2038  \nmore")), u(u"\u2038  \nmore")},
    };
    for (const Case& c : cases) {
        const Marked in = unmark(c.input);
        const std::optional<TextChange> change =
            CodeTyping::typed(in.text, in.selection.location, body(), 17);
        ASSERT_TRUE(change) << c.name;
        const StyledText after = applied(in.text, *change);
        EXPECT_EQ(marked(after.string(), change->selection), c.expected) << c.name;
        ASSERT_TRUE(change->typingAttributes) << c.name;
        EXPECT_TRUE(change->typingAttributes->font->isFixedPitch()) << c.name;
        // Typing continues in the mono font with a code paragraph style for an empty line.
        EXPECT_EQ(change->typingAttributes->paragraphStyle,
                  AutoFormat::codeParagraph(TextConventions::monoFont(17), {}));
        // The line left behind, with its line feed, is an empty code line.
        const int line = change->selection.location;
        if (line < after.length()) {
            EXPECT_TRUE(EditorCodeLines::isFixedPitchParagraph(after, after.paragraphRange({line, 0})))
                << c.name;
        }
        // The position at the very end of the text remains outside code.
        EXPECT_FALSE(EditorCodeLines::isFixedPitchParagraph(after, after.paragraphRange({after.length(), 0})))
            << c.name;
    }
}

TEST(CodeTyping, fenceInCodeLeavesTheBlock) {
    const Marked in = unmark(monoText(u(u"SELECT 1\n``\u2038\n")) + bodyText(QStringLiteral("after")));
    const std::optional<TextChange> change = CodeTyping::typed(in.text, in.selection.location, mono(), 17);
    ASSERT_TRUE(change);
    const StyledText after = applied(in.text, *change);
    // A fence typed inside code ends the block: the fence line becomes an empty line at offset 9
    // with default attributes, while 'SELECT 1' and its line feed, range 0 to 9, stay fixed pitch.
    EXPECT_EQ(marked(after.string(), change->selection), u(u"SELECT 1\n\u2038\nafter"));
    EXPECT_EQ(change->typingAttributes, RichTextEditor::defaultAttributes(17));
    EXPECT_EQ(after.attributesAt(9), RichTextEditor::defaultAttributes(17));
    EXPECT_TRUE(EditorCodeLines::isFixedPitchParagraph(after, {0, 9}));
}

TEST(CodeTyping, closingBracketStepsBackOneTab) {
    struct Case {
        const char16_t* input;
        QChar bracket;
        const char16_t* expected;
    };
    // Only a tab directly before the caret is removed before the bracket, so 'x\n  \t' becomes
    // 'x\n  )'; a tab after text, spaces before the caret or an empty line give no edit. The '}'
    // in each expected string is replaced by that case's bracket.
    const Case cases[] = {
        {u"\t\t\u2038", u'}', u"\t}\u2038"},   {u"x\n  \t\u2038", u')', u"x\n  )\u2038"},
        {u"\t\u2038\ny", u']', u"}\u2038\ny"}, {u"\tx\t\u2038", u'}', u"no change"},
        {u"\t  \u2038", u'}', u"no change"},   {u"\u2038", u'}', u"no change"},
    };
    for (const Case& c : cases) {
        const Marked in = unmark(monoText(u(c.input)));
        EXPECT_EQ(outcome(in, CodeTyping::closer(in.text, in.selection.location, c.bracket, mono())),
                  u(c.expected).replace(QLatin1Char('}'), c.bracket))
            << u(c.input).toStdString();
    }
}

TEST(CodeTyping, returnKeepsAndAdjustsIndentation) {
    struct Case {
        const char16_t* input;
        const char16_t* expected;
    };
    // Return copies the line's indentation and adds a tab after an opener. A close word at least
    // as deep as the line above first loses one tab ('\tx;\n\tEND IF;' gives 'END IF;'), while
    // '\t\tx;\n\tEND IF;' is already shallower and stays. ELSE also opens, so the new line gets
    // one tab more than the moved ELSE.
    const Case cases[] = {
        {u"ThisProc: BEGIN\u2038", u"ThisProc: BEGIN\n\t\u2038"},
        {u"\tif (a) {\u2038", u"\tif (a) {\n\t\t\u2038"},
        {u"\tdef f(x):\u2038", u"\tdef f(x):\n\t\t\u2038"},
        {u"\t  x = 1;\u2038", u"\t  x = 1;\n\t  \u2038"},
        {u"SELECT 1; -- (\u2038", u"SELECT 1; -- (\n\u2038"},
        {u"a\u2038b", u"a\n\u2038b"},
        {u"BEGIN\n\tEND\u2038", u"BEGIN\nEND\n\u2038"},
        {u"IF a THEN\n\t\tELSE\u2038", u"IF a THEN\n\tELSE\n\t\t\u2038"},
        {u"\t\tx;\n\tEND IF;\u2038", u"\t\tx;\n\tEND IF;\n\t\u2038"},
        {u"\tx;\n\tEND IF;\u2038", u"\tx;\nEND IF;\n\u2038"},
        {u"\tEND\u2038", u"END\n\u2038"},
        {u"\tEND = 1\u2038", u"\tEND = 1\n\t\u2038"},
        {u"  END\u2038", u"  END\n  \u2038"},
    };
    for (const Case& c : cases) {
        const Marked in = unmark(monoText(u(c.input)));
        const TextChange change = CodeTyping::newline(in.text, in.selection.location, mono());
        EXPECT_EQ(outcome(in, change), u(c.expected)) << u(c.input).toStdString();
        // The inserted text keeps the mono font up to its last character.
        EXPECT_EQ(change.replacement.fontAt(change.replacement.length() - 1), mono().font);
    }
}

TEST(CodeTyping, highlightColoursTheWholeBlockAtTheCaret) {
    const StyledText text = bodyText(QStringLiteral("Intro\n")) +
                            monoText(QStringLiteral("SELECT 1\n\n/* a\nb */\n")) +
                            bodyText(QStringLiteral("select words"));
    const int inBlock = int(text.string().indexOf(QStringLiteral("b */")));
    const std::optional<TextChange> change = CodeTyping::highlight(text, {inBlock, 0});
    ASSERT_TRUE(change);
    // The change covers exactly the mono block, 20 characters from offset 6, keeps the text and
    // the caret, and colours SELECT at 6 and the digit at 13.
    EXPECT_EQ(change->range, (TextRange{6, 20}));
    EXPECT_EQ(change->selection, (TextRange{inBlock, 0}));
    const StyledText after = applied(text, *change);
    EXPECT_EQ(after.string(), text.string());
    EXPECT_EQ(colorAt(after, 6), Color::named(SemanticColor::systemPurple));
    EXPECT_EQ(colorAt(after, 13), Color::named(SemanticColor::systemOrange));
    // The comment opened on one line goes on in the next.
    EXPECT_EQ(colorAt(after, inBlock), secondaryLabelColor());
    // The body text after the block keeps its attributes.
    EXPECT_EQ(after.attributesAt(after.length() - 1), body());
    // Coloured already: nothing to do. Outside code: nothing.
    EXPECT_EQ(CodeTyping::highlight(after, {inBlock, 0}), std::nullopt);
    EXPECT_EQ(CodeTyping::highlight(text, {2, 0}), std::nullopt);
    EXPECT_EQ(CodeTyping::highlight(text, {text.length(), 0}), std::nullopt);
}

TEST(CodeTyping, caseChangeGuardKeepsCode) {
    struct Case {
        const char* name;
        TextRange range;
        const char* replacement;
        bool refused;
    };
    const StyledText text = monoText(QStringLiteral("select id")) + bodyText(QStringLiteral(" and prose"));
    // Mono text whose replacement only changes letter case, or is identical, is refused. A
    // spelling change, a different length, prose, an empty range, or a range running past the end
    // of the 19-character text is let through.
    const Case cases[] = {
        {"capitalised code", {0, 6}, "Select", true},  {"upper-cased code", {0, 6}, "SELECT", true},
        {"same text", {0, 6}, "select", true},         {"a real correction", {0, 6}, "selekt", false},
        {"another length", {0, 6}, "Selected", false}, {"prose", {14, 5}, "Prose", false},
        {"past the end", {16, 5}, "PROSE", false},     {"nothing replaced", {3, 0}, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeTyping::refusesCaseChange(text, c.range, QString::fromLatin1(c.replacement)), c.refused)
            << c.name;
}
