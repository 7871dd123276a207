/*
 * Tests the editor commands, each of which takes a text, a selection and the typing attributes and
 * returns an optional TextChange. Most cases are written as marked strings. parse strips the caret
 * and selection marks, the command runs, and outcome renders the result back in the same marked
 * form for comparison. Where attributes matter, the change is applied with applied and checked
 * character by character. Paragraph commands are expected to widen their range to whole lines. At
 * a bare caret, or on an empty last line, a command is expected to change only the typing
 * attributes.
 */
#include "text/EditorCommands.h"

#include "MarkedText.h"
#include "text/CodeLines.h"
#include "text/EditorCodeLines.h"
#include "text/RichTextEditor.h"

#include <functional>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;
using AutoFormat::FontTrait;

namespace {

// Inputs get body attributes before unmarking, so they match the body() typing attributes that the
// commands receive.
Marked parse(const char16_t* s) {
    return unmark(bodyText(u(s)));
}

// Positions without a paragraph style fall back to a default ParagraphStyle, so unstyled lines
// compare equal to ParagraphStyle{}.
ParagraphStyle styleAt(const StyledText& t, int position) {
    return t.attributesAt(position).paragraphStyle.value_or(ParagraphStyle{});
}

struct TextCase {
    const char16_t* input; // "‸" the caret, "«" "»" a selection
    const char16_t* expected;
};

} // namespace

// Indenting and outdenting work line by line over the lines the selection touches.
TEST(EditorCommands, indent) {
    struct Case : TextCase {
        bool in;
    };
    // Indenting adds one tab at the start of each touched line. Outdenting removes a leading tab,
    // or spaces when there is no tab: six spaces become two, and "  b" becomes "b". A selection
    // that ends at the start of line "c" leaves that line alone. An empty last line under the
    // caret still gets a tab. Outdenting a line with nothing to remove gives no change.
    const Case cases[] = {
        {{u"\u00aba\n  b\u00bb", u"\u00ab\ta\n\t  b\u00bb"}, true},
        {{u"\u00ab\ta\n\t  b\u00bb", u"\u00aba\n  b\u00bb"}, false},
        {{u"\u00aba\n  b\u00bb", u"\u00aba\nb\u00bb"}, false},
        {{u"a\u2038\nb", u"\ta\u2038\nb"}, true},
        {{u"\u2038\ta", u"\u2038a"}, false},
        {{u"x\n \t\u2038y", u"x\n\t\u2038y"}, false},
        {{u"      x\u2038", u"  x\u2038"}, false},
        {{u"\u00aba\nb\n\u00bbc", u"\u00ab\ta\n\tb\u00bb\nc"}, true},
        {{u"a\n\u2038", u"a\n\t\u2038"}, true},
        {{u"a\u2038", u"no change"}, false},
    };
    for (const Case& c : cases) {
        const Marked in = parse(c.input);
        const std::optional<TextChange> change = EditorCommands::indent(in.text, in.selection, body(), c.in);
        EXPECT_EQ(outcome(in, change), u(c.expected)) << u(c.input).toStdString();
        if (change) {
            // The undo name follows the direction: "Indent" when indenting, "Outdent" otherwise.
            EXPECT_EQ(change->undoName, c.in ? QStringLiteral("Indent") : QStringLiteral("Outdent"));
        }
    }
}

// Range {0, 3} covers "a\nx". Each inserted tab takes the attributes of the first character of its
// line. After the edit, position 0 is the body tab and position 3 is the mono tab.
TEST(EditorCommands, indentTabTakesTheLineAttributes) {
    const StyledText text = bodyText(QStringLiteral("a\n")) + monoText(QStringLiteral("x"));
    const std::optional<TextChange> change = EditorCommands::indent(text, {0, 3}, body(), true);
    ASSERT_TRUE(change);
    const StyledText after = applied(text, *change);
    EXPECT_EQ(after.string(), QStringLiteral("\ta\n\tx"));
    EXPECT_EQ(after.fontAt(0), body().font);
    EXPECT_EQ(after.fontAt(3), mono().font);
}

// The selection {1, 0} is a caret on the first line, and it is expected back unchanged. Each
// change's typing attributes feed the next step, so two steps of 2 points add up to a spacing of
// 4.
TEST(EditorCommands, lineSpacingSurvivesTheStoredForm) {
    StyledText text = bodyText(QStringLiteral("\ta\nb"));
    Attributes typing = body();
    for (int step = 0; step < 2; ++step) {
        const std::optional<TextChange> change = EditorCommands::adjustLineSpacing(text, {1, 0}, typing, 2);
        ASSERT_TRUE(change);
        EXPECT_EQ(change->undoName, QStringLiteral("Line Spacing"));
        EXPECT_EQ(change->selection, (TextRange{1, 0}));
        text = applied(text, *change);
        typing = change->typingAttributes.value();
    }
    EXPECT_EQ(typing.paragraphStyle->lineSpacing, 4);
    // A round trip through data and load keeps the spacing on the caret's line, at positions 0 and
    // 2 of "\ta\n". The last line "b" stays at 0.
    const std::optional<StyledText> loaded = RichTextEditor::load(RichTextEditor::data(text).value());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->string(), text.string());
    EXPECT_EQ(styleAt(*loaded, 0).lineSpacing, 4);
    EXPECT_EQ(styleAt(*loaded, 2).lineSpacing, 4);
    EXPECT_EQ(styleAt(*loaded, loaded->length() - 1).lineSpacing, 0);
}

// Spacing is clamped to the range 0 to 30: 29 + 2 gives 30, 1 − 2 gives 0, and 6 − 2 gives 4. The
// centred alignment of the styled line is kept.
TEST(EditorCommands, lineSpacingStaysWithinBounds) {
    struct Case {
        const char* name;
        double start, points, expected;
    };
    const Case cases[] = {{"up to 30", 29, 2, 30}, {"down to 0", 1, -2, 0}, {"kept above 0", 6, -2, 4}};
    for (const Case& c : cases) {
        Attributes spaced = body();
        ParagraphStyle style;
        style.alignment = TextAlignment::center;
        style.lineSpacing = c.start;
        spaced.paragraphStyle = style;
        // In "a\nb\nc", only "a\nb" carries the spaced style. The newline at position 3 and "c" at
        // position 4 have none.
        const StyledText text = StyledText(QStringLiteral("a\nb"), spaced) + bodyText(QStringLiteral("\nc"));
        // Range {0, 3} ends before "c", so position 4 must stay at the default style.
        const std::optional<TextChange> change =
            EditorCommands::adjustLineSpacing(text, {0, 3}, body(), c.points);
        ASSERT_TRUE(change) << c.name;
        const StyledText after = applied(text, *change);
        EXPECT_EQ(styleAt(after, 0).lineSpacing, c.expected) << c.name;
        EXPECT_EQ(styleAt(after, 0).alignment, TextAlignment::center) << c.name;
        // Lines without a style of their own start from the default one.
        EXPECT_EQ(styleAt(after, 3).lineSpacing, std::max(c.points, 0.0)) << c.name;
        EXPECT_EQ(styleAt(after, 4), ParagraphStyle{}) << c.name;
    }
}

// A caret at 2 sits after the final newline, on an empty last line with no characters to restyle.
// The change therefore edits no text and carries only the typing attributes, with spacing 3 and
// the font unchanged.
TEST(EditorCommands, lineSpacingOnAnEmptyLastLineChangesOnlyTyping) {
    const StyledText text = bodyText(QStringLiteral("a\n"));
    const std::optional<TextChange> change = EditorCommands::adjustLineSpacing(text, {2, 0}, body(), 3);
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->editsText());
    EXPECT_EQ(change->typingAttributes->paragraphStyle->lineSpacing, 3);
    EXPECT_EQ(change->typingAttributes->font, body().font);
}

// Each case pairs a marked input and its expected marked result with the list style to toggle.
TEST(EditorCommands, toggleList) {
    struct Case : TextCase {
        ListStyle style;
    };
    // If every touched line already has the chosen marker, the markers are removed. Otherwise
    // every line gets the chosen marker, replacing bullets and boxes of other kinds. Lines that
    // all have checkbox markers, checked or not, count as a checkbox list and are cleared, while
    // mixed lines all become unchecked. The caret ends after the last changed line. An empty line,
    // or empty text, gets a marker with the caret after it.
    const Case cases[] = {
        {{u"\u00aba\nb\nc\u00bb", u"1. a\n2. b\n3. c\u2038"}, ListStyle::numbered},
        {{u"\u00ab1. a\n2. b\n3. c\u00bb", u"a\nb\nc\u2038"}, ListStyle::numbered},
        {{u"\u00ab\u2022 a\nb\n\u2610 c\u00bb", u"\u2022 a\n\u2022 b\n\u2022 c\u2038"}, ListStyle::bullet},
        {{u"\u00ab\u2022 a\nb\n\u2610 c\u00bb", u"1. a\n2. b\n3. c\u2038"}, ListStyle::numbered},
        {{u"\u00ab\u2192 a\n? b\u00bb", u"a\nb\u2038"}, ListStyle::bullet},
        {{u"\u00ab\u2610 a\n\u2611 b\u00bb", u"a\nb\u2038"}, ListStyle::checkbox},
        {{u"\u00ab\u2611 a\nb\u00bb", u"\u2610 a\n\u2610 b\u2038"}, ListStyle::checkbox},
        {{u"a\u2038\nb", u"\u2022 a\u2038\nb"}, ListStyle::bullet},
        {{u"\u00aba\nb\n\u00bbc", u"\u2022 a\n\u2022 b\u2038\nc"}, ListStyle::bullet},
        {{u"x\n\u2038", u"x\n\u2610 \u2038"}, ListStyle::checkbox},
        {{u"\u2038", u"1. \u2038"}, ListStyle::numbered},
    };
    for (const Case& c : cases) {
        const Marked in = parse(c.input);
        EXPECT_EQ(outcome(in, EditorCommands::toggleList(in.text, in.selection, body(), c.style)),
                  u(c.expected))
            << u(c.input).toStdString();
    }
}

// "a" is struck through and grey, while "b" is plain body text.
TEST(EditorCommands, listMarkersTakeTheFirstCharacterWithoutStrikethrough) {
    Attributes struck = body();
    struck.strikethrough = 1;
    struck.foregroundColor = secondaryLabelColor();
    const StyledText text = StyledText(QStringLiteral("a"), struck) + bodyText(QStringLiteral("\nb"));
    const std::optional<TextChange> change =
        EditorCommands::toggleList(text, {0, 3}, body(), ListStyle::bullet);
    ASSERT_TRUE(change);
    // In "• a\n• b", the markers sit at positions 0 and 4. Both take the attributes of "a", the
    // first character, without its strikethrough, so the colour carries over even onto line "b".
    const StyledText after = applied(text, *change);
    ASSERT_EQ(after.string(), QStringLiteral("\u2022 a\n\u2022 b"));
    Attributes marker = struck;
    marker.strikethrough.reset();
    EXPECT_EQ(after.attributesAt(0), marker);
    EXPECT_EQ(after.attributesAt(4), marker);
    EXPECT_EQ(after.attributesAt(2), struck);
}

// Inline commands change only the selected characters. At a caret they change only the typing
// attributes.
TEST(EditorCommands, inlineCommands) {
    Attributes bold = body();
    bold.font = body().font->withBold();
    Attributes underlined = body();
    underlined.underline = 1;
    const Color yellow = Color::srgb(1, 1, 0);
    using Command = std::function<std::optional<TextChange>(const StyledText&, TextRange, const Attributes&)>;
    struct Case {
        const char* name;
        StyledText input;
        Attributes typing;
        Command command;
        // Expected attributes of the selected characters, or of the typing when nothing is selected.
        std::function<void(Attributes&)> expect;
    };
    // Each case has an expect function that edits one character's attributes, or the typing
    // attributes at a caret, into the expected result. The last argument of toggleTrait and
    // adjustSize is a point size. "bold on text without a font" gets a bold 15-point system font
    // and nothing else. adjustSize stops at 8 points, so 17 − 20 gives 8.
    const Case cases[] = {
        {"bold added", bodyText(u(u"\u00abab\u00bbc")), body(),
         [](auto& t, auto s, auto& y) { return EditorCommands::toggleTrait(t, s, y, FontTrait::bold, 17); },
         [](Attributes& a) { a.font = a.font->withBold(); }},
        {"bold removed", StyledText(u(u"\u00abab\u00bb"), bold) + bodyText(QStringLiteral("c")), body(),
         [](auto& t, auto s, auto& y) { return EditorCommands::toggleTrait(t, s, y, FontTrait::bold, 17); },
         [](Attributes& a) { a.font = a.font->withBold(false); }},
        {"italic typed", bodyText(u(u"ab\u2038")), body(),
         [](auto& t, auto s, auto& y) { return EditorCommands::toggleTrait(t, s, y, FontTrait::italic, 17); },
         [](Attributes& a) { a.font = a.font->withItalic(); }},
        {"bold on text without a font", StyledText(u(u"\u00abab\u00bb")), body(),
         [](auto& t, auto s, auto& y) { return EditorCommands::toggleTrait(t, s, y, FontTrait::bold, 15); },
         [](Attributes& a) {
             a = {};
             a.font = FontDescription::system(15, FontDescription::bold);
         }},
        {"bigger", bodyText(u(u"\u00abab\u00bb")), body(),
         [](auto& t, auto s, auto& y) { return EditorCommands::adjustSize(t, s, y, 1, 17); },
         [](Attributes& a) { a.font = a.font->withSize(18); }},
        {"never below 8 points", bodyText(u(u"ab\u2038")), body(),
         [](auto& t, auto s, auto& y) { return EditorCommands::adjustSize(t, s, y, -20, 17); },
         [](Attributes& a) { a.font = a.font->withSize(8); }},
        {"underline added", bodyText(u(u"\u00abab\u00bb")), body(),
         [](auto& t, auto s, auto& y) {
             return EditorCommands::toggleLineAttribute(t, s, y, AttributeKey::underline);
         },
         [](Attributes& a) { a.underline = 1; }},
        {"underline removed", StyledText(u(u"\u00abab\u00bb"), underlined), body(),
         [](auto& t, auto s, auto& y) {
             return EditorCommands::toggleLineAttribute(t, s, y, AttributeKey::underline);
         },
         [](Attributes& a) { a.underline.reset(); }},
        {"strikethrough typed off", bodyText(u(u"ab\u2038")), underlined,
         [](auto& t, auto s, auto& y) {
             // Here the typing attributes already carry strikethrough, so toggling removes it and
             // leaves only the underline.
             Attributes struck = y;
             struck.strikethrough = 1;
             return EditorCommands::toggleLineAttribute(t, s, struck, AttributeKey::strikethrough);
         },
         [](Attributes& a) { a.underline = 1; }},
        {"colour", bodyText(u(u"\u00abab\u00bb")), body(),
         [](auto& t, auto s, auto& y) {
             return EditorCommands::apply(t, s, y, AttributeKey::foregroundColor,
                                          Color::named(SemanticColor::systemRed));
         },
         [](Attributes& a) { a.foregroundColor = Color::named(SemanticColor::systemRed); }},
        {"highlight", bodyText(u(u"\u00abab\u00bb")), body(),
         [yellow](auto& t, auto s, auto& y) { return EditorCommands::setHighlight(t, s, y, yellow); },
         [yellow](Attributes& a) { a.backgroundColor = yellow; }},
        {"highlight removed",
         StyledText(u(u"\u00abab\u00bb"),
                    [&] {
                        Attributes a = body();
                        a.backgroundColor = yellow;
                        return a;
                    }()),
         body(), [](auto& t, auto s, auto& y) { return EditorCommands::setHighlight(t, s, y, std::nullopt); },
         [](Attributes& a) { a.backgroundColor.reset(); }},
    };
    for (const Case& c : cases) {
        const Marked in = unmark(c.input);
        const std::optional<TextChange> change = c.command(in.text, in.selection, c.typing);
        ASSERT_TRUE(change) << c.name;
        // A caret case must leave the text as it is. The expectation is applied to the typing
        // attributes and normalized before the comparison.
        if (in.selection.length == 0) {
            EXPECT_FALSE(change->editsText()) << c.name;
            Attributes expected = c.typing;
            c.expect(expected);
            EXPECT_EQ(change->typingAttributes, expected.normalized()) << c.name;
            continue;
        }
        // A selection case must keep the range, the selection and the string. Only characters
        // inside the selection get the expectation applied.
        EXPECT_EQ(change->range, in.selection) << c.name;
        EXPECT_EQ(change->selection, in.selection) << c.name;
        const StyledText after = applied(in.text, *change);
        EXPECT_EQ(after.string(), in.text.string()) << c.name;
        for (int k = 0; k < in.text.length(); ++k) {
            Attributes expected = in.text.attributesAt(k);
            if (in.selection.contains(k)) c.expect(expected);
            EXPECT_EQ(after.attributesAt(k), expected.normalized()) << c.name << " at " << k;
        }
    }
}

// Paragraph font, alignment and code block apply to every line the selection touches, and to the
// typing attributes.
TEST(EditorCommands, paragraphCommandsCoverWholeLines) {
    const FontDescription serif = FontDescription::named(QStringLiteral("Serif"), 20);
    ParagraphStyle centered;
    centered.alignment = TextAlignment::center;
    struct Case {
        const char* name;
        std::function<std::optional<TextChange>(const StyledText&, TextRange, const Attributes&)> command;
        std::function<void(Attributes&)> expect;
    };
    const Case cases[] = {
        {"paragraph font",
         [&](auto& t, auto s, auto& y) { return EditorCommands::setParagraphFont(t, s, y, serif); },
         [&](Attributes& a) { a.font = serif; }},
        {"alignment",
         [](auto& t, auto s, auto& y) { return EditorCommands::align(t, s, y, TextAlignment::center); },
         [&](Attributes& a) { a.paragraphStyle = centered; }},
        {"code block", [](auto& t, auto s, auto& y) { return EditorCommands::codeBlock(t, s, y, 17); },
         [](Attributes& a) { a = a.mergedWith(EditorCommands::codeAttributes(17)); }},
    };
    Attributes red = body();
    red.foregroundColor = Color::named(SemanticColor::systemRed);
    // The selection touches the second and third lines.
    const Marked in =
        unmark(bodyText(QStringLiteral("one\ntw")) + StyledText(u(u"\u00abo\nth\u00bbree"), red) +
               bodyText(QStringLiteral("\nfour")));
    for (const Case& c : cases) {
        const std::optional<TextChange> change = c.command(in.text, in.selection, body());
        ASSERT_TRUE(change) << c.name;
        EXPECT_EQ(change->range, (TextRange{4, 10})) << c.name;
        EXPECT_EQ(change->selection, in.selection) << c.name;
        const StyledText after = applied(in.text, *change);
        for (int k = 0; k < in.text.length(); ++k) {
            Attributes expected = in.text.attributesAt(k);
            // Characters outside the widened range must keep their attributes, including the red
            // colour next to the range.
            if (change->range.contains(k)) c.expect(expected);
            EXPECT_EQ(after.attributesAt(k), expected.normalized()) << c.name << " at " << k;
        }
        Attributes typing = body();
        c.expect(typing);
        EXPECT_EQ(change->typingAttributes, typing.normalized()) << c.name;
    }
}

// Caret 6 is on the empty line after "intro\n". The change only sets a 17-point mono typing font.
TEST(EditorCommands, codeBlockOnAnEmptyLastLineOnlyChangesTyping) {
    const StyledText text = bodyText(QStringLiteral("intro\n"));
    const std::optional<TextChange> change = EditorCommands::codeBlock(text, {6, 0}, body(), 17);
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->editsText());
    EXPECT_EQ(change->typingAttributes->font, TextConventions::monoFont(17));
    // Typing "x" with those attributes must make the line at {6, 1} count as a fixed-pitch
    // paragraph.
    const StyledText typedLine =
        applied(text, *change) + StyledText(QStringLiteral("x"), *change->typingAttributes);
    EXPECT_TRUE(EditorCodeLines::isFixedPitchParagraph(typedLine, {6, 1}));
}

// Formatting is cleared back to the defaults for size 17, while the link survives.
TEST(EditorCommands, clearFormatting) {
    Attributes fancy = body();
    fancy.font = FontDescription::system(22, FontDescription::bold);
    fancy.underline = 1;
    fancy.strikethrough = 1;
    fancy.backgroundColor = Color::srgb(1, 1, 0);
    fancy.foregroundColor = Color::named(SemanticColor::systemBlue);
    fancy.link = QStringLiteral("https://example.org");
    ParagraphStyle style;
    style.lineSpacing = 4;
    fancy.paragraphStyle = style;
    struct Case {
        const char* name;
        TextRange selection;
        TextRange cleared;
    };
    const StyledText text = StyledText(QStringLiteral("abc\ndef"), fancy);
    // A selection is cleared exactly. A caret clears its whole line: caret 5 in "abc\ndef" clears
    // {4, 3}, which is "def", since there is no trailing newline.
    for (const Case& c : {Case{"selection", {1, 1}, {1, 1}}, Case{"caret: the line", {5, 0}, {4, 3}}}) {
        const std::optional<TextChange> change = EditorCommands::clearFormatting(text, c.selection, 17);
        ASSERT_TRUE(change) << c.name;
        EXPECT_EQ(change->range, c.cleared) << c.name;
        EXPECT_EQ(change->typingAttributes, RichTextEditor::defaultAttributes(17)) << c.name;
        Attributes plainLink = RichTextEditor::defaultAttributes(17);
        plainLink.link = fancy.link;
        EXPECT_EQ(change->replacement,
                  StyledText(text.string().mid(c.cleared.location, c.cleared.length), plainLink))
            << c.name;
    }
}

// A fixed time and an English US locale make the formatted text predictable. The test checks only
// the start of the date, the time and the trailing space.
TEST(EditorCommands, insertDate) {
    const QDateTime now(QDate(2026, 12, 14), QTime(8, 32));
    const TextChange change =
        EditorCommands::insertDate({3, 2}, mono(), now, QLocale(QLocale::English, QLocale::UnitedStates));
    const QString date = change.replacement.string();
    EXPECT_TRUE(date.startsWith(QStringLiteral("Dec 14, 2026"))) << date.toStdString();
    EXPECT_TRUE(date.contains(QStringLiteral("8:32"))) << date.toStdString();
    EXPECT_TRUE(date.endsWith(QLatin1Char(' ')));
    EXPECT_EQ(change.range, (TextRange{3, 2}));
    // The inserted text replaces range {3, 2} with the given mono attributes, and the caret lands
    // just after it.
    EXPECT_EQ(change.selection, (TextRange{3 + int(date.size()), 0}));
    EXPECT_EQ(change.replacement, StyledText(date, mono()));
}

// Auto format turns "- " prefixes into bullets and "- [ ] " into unchecked boxes.
TEST(EditorCommands, autoFormat) {
    Attributes title = body();
    title.font = TextConventions::titleFont(17);
    struct Case {
        const char* name;
        StyledText input;
        const char16_t* expected;
    };
    // Lines outside a selection stay as they are, as "- b" does. In the selection case, the
    // selection grows to cover the whole converted line, including its newline. The line in the
    // title font is left alone, and the caret keeps its place relative to the text.
    const Case cases[] = {
        {"whole note", bodyText(u(u"Plan\n- a\n-\u2038 b")), u"Plan\n\u2022 a\n\u2022\u2038 b"},
        {"caret kept within the text", bodyText(u(u"Plan\n- [ ] a\n- [ ] b\u2038")),
         u"Plan\n\u2610 a\n\u2610 b\u2038"},
        {"selection", bodyText(u(u"Notes\n-\u00ab \u00bba\n- b")), u"Notes\n\u00ab\u2022 a\n\u00bb- b"},
        {"title left alone", StyledText(QStringLiteral("# Trip\n"), title) + bodyText(u(u"- a\u2038")),
         u"# Trip\n\u2022 a\u2038"},
    };
    for (const Case& c : cases) {
        const Marked in = unmark(c.input);
        const std::optional<TextChange> change = EditorCommands::autoFormat(in.text, in.selection, 17);
        ASSERT_TRUE(change) << c.name;
        EXPECT_EQ(change->undoName, QStringLiteral("Auto Format")) << c.name;
        EXPECT_EQ(outcome(in, change), u(c.expected)) << c.name;
        // Formatting what was just formatted finds nothing to do.
        EXPECT_EQ(EditorCommands::autoFormat(applied(in.text, *change), change->selection, 17), std::nullopt)
            << c.name;
    }
    // Empty text gives no change.
    EXPECT_EQ(EditorCommands::autoFormat(StyledText(), {0, 0}, 17), std::nullopt);
}
