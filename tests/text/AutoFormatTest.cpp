/*
 * Tests AutoFormat::format, which turns the lines of a range of StyledText into replacement text.
 * In the expected results, markdown-like markers are rewritten, headings get larger sizes, labels
 * turn bold and code lines become fixed-pitch. Each named Example carries an input, an expected
 * string and an attribute check. The parameterised test formats once, again on its own output, and
 * again on the plain string of that output, so every result must be a fixed point. Further tests
 * cover partial ranges, lines outside the range, underline removal and heading size rules. The
 * last group feeds inputs that must still format and repeat.
 */
#include "text/AutoFormat.h"

#include "text/AutoFormatProse.h"
#include "text/TextConventions.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <set>

// PrintTo in Qt's namespace is found by argument-dependent lookup, so gtest prints a failing
// QString as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace nimbral;
using namespace nimbral::TextConventions;

namespace {

// The body font at 17 points, passed as the base font to every format call.
const FontDescription body = bodyFont(17);

StyledText plain(const QString& s) {
    return StyledText(s, bodyAttributes(17));
}

// The whole text after the result of formatting `range` has replaced its lines.
StyledText formatted(const StyledText& text, TextRange range, bool skipFirstLine) {
    const AutoFormat::FormatResult r = AutoFormat::format(text, range, body, skipFirstLine);
    StyledText whole = text;
    whole.replace(r.range, r.text);
    return whole;
}

// Position of the first occurrence. A missing needle fails the expectation and gives -1.
int at(const StyledText& t, const char16_t* needle) {
    const qsizetype i = t.string().indexOf(QString::fromUtf16(needle));
    EXPECT_GE(i, 0) << QString::fromUtf16(needle).toStdString();
    return int(i);
}

FontDescription fontAt(const StyledText& t, const char16_t* needle) {
    return *t.fontAt(at(t, needle));
}
Color colorAt(const StyledText& t, int position) {
    return *t.attributesAt(position).foregroundColor;
}
double indentAt(const StyledText& t, const char16_t* needle) {
    // A paragraph without a style reads as indent 0 through the default ParagraphStyle.
    return t.attributesAt(at(t, needle)).paragraphStyle.value_or(ParagraphStyle{}).firstLineHeadIndent;
}
Color named(SemanticColor c) {
    return Color::named(c);
}

struct Example {
    const char* name;
    StyledText input;
    QString expected;
    // skipFirstLine is true unless an example says otherwise; check defaults to checking nothing.
    bool skipFirstLine = true;
    std::function<void(const StyledText&)> check = [](const StyledText&) {};
};

std::vector<Example> examples() {
    // The command is set in an 11-point monospaced font before formatting. The check expects
    // monoFont(17) there, so existing code text comes out at body size.
    StyledText numbered =
        plain(QStringLiteral("Intro sentence here.\nBefore you start\n1. Start it:\n\t./run.sh "
                             "up\n\t\u2022 a sub point\n"));
    numbered.addAttribute(AttributeKey::font, FontDescription::monospacedSystem(11),
                          {int(numbered.string().indexOf(u"./run")), 11});
    // The expected strings show the rewrites: dashes and box syntax become glyph markers, "1)"
    // becomes "1.", rule lines become ruleText(), and heading hashes, bold asterisks, backticks
    // and fence lines are removed. Examples without a check compare strings only.
    return {
        {"trip",
         plain(QStringLiteral(
             "# Trip\n\nPacking\n- passport\n- [ ] charger\n[x] tickets\n1) book hotel\nSam: call "
             "back\n---\n## Budget\n**Total** is 40")),
         QStringLiteral(
             "# Trip\n\nPacking\n\u2022 passport\n\u2610 charger\n\u2611 tickets\n1. book hotel\nSam: call "
             "back\n") +
             ruleText() + QStringLiteral("\nBudget\nTotal is 40"),
         true,
         [](const StyledText& t) {
             // The first line keeps the body font with skipFirstLine true.
             EXPECT_EQ(*t.fontAt(0), body);
             // "Packing", after a blank line, becomes a 22-point heading; the "##" heading gets 18
             // points and 8 points of spacing before it.
             EXPECT_EQ(fontAt(t, u"Packing"), FontDescription::system(22, FontDescription::bold));
             EXPECT_EQ(fontAt(t, u"Budget"), FontDescription::system(18, FontDescription::bold));
             EXPECT_EQ(t.attributesAt(at(t, u"Budget")).paragraphStyle->paragraphSpacingBefore, 8);
             // The label and its colon are bold, but the text after the colon is not.
             EXPECT_TRUE(fontAt(t, u"Sam:").isBold());
             EXPECT_TRUE(fontAt(t, u":").isBold());
             EXPECT_FALSE(fontAt(t, u"call back").isBold());
             EXPECT_TRUE(fontAt(t, u"Total").isBold());
             EXPECT_FALSE(fontAt(t, u" is 40").isBold());
             // The ticked line is struck through and grey, but its marker is not struck through.
             EXPECT_EQ(t.attributesAt(at(t, u"tickets")).strikethrough, 1);
             EXPECT_EQ(t.attributesAt(at(t, u"\u2611")).strikethrough, std::nullopt);
             EXPECT_EQ(colorAt(t, at(t, u"tickets")), secondaryLabelColor());
             // First-level list items are indented 18.
             EXPECT_EQ(indentAt(t, u"\u2022 passport"), 18);
             EXPECT_EQ(colorAt(t, at(t, u"\u2500")), secondaryLabelColor());
         }},
        {"books to read", plain(QStringLiteral("Books to read\nThe Design of Everyday Things\nShape Up")),
         QStringLiteral("Books to read\nThe Design of Everyday Things\nShape Up"), true,
         [](const StyledText& t) {
             EXPECT_EQ(fontAt(t, u"Shape Up"), body);
             EXPECT_EQ(fontAt(t, u"The Design"), body);
         }},
        {"nested bullets", plain(QStringLiteral("Plan\n- a\n  - b\n\t\t\u2022\tc")),
         QStringLiteral("Plan\n\u2022 a\n\u2218 b\n\u2218 c"), true,
         [](const StyledText& t) {
             EXPECT_EQ(indentAt(t, u"\u2022 a"), 18);
             // Both a dash indented by spaces and a marker indented by tabs end at 36. Formatting
             // the plain result again keeps 36, so the second-level marker alone gives the level.
             EXPECT_EQ(indentAt(t, u"\u2218 b"), 36);
             EXPECT_EQ(indentAt(t, u"\u2218 c"), 36);
             const StyledText again = formatted(plain(t.string()), {0, t.length()}, true);
             EXPECT_EQ(indentAt(again, u"\u2218 b"), 36);
         }},
        {"smart glyphs",
         plain(QStringLiteral(
             "Trip\n- Fixed the login bug\n- Who books the hotel?\n- Risk: rain on Friday\n- Passport "
             "is important\n- Maybe rent a car\n- Call the venue\n- snacks\n  - chips\n\u2713 Book "
             "flights")),
         QStringLiteral(
             "Trip\n\u2713 Fixed the login bug\n? Who books the hotel?\n! Risk: rain on Friday\n\u2605 "
             "Passport is important\n\u2726 Maybe rent a car\n\u2192 Call the venue\n\u2022 "
             "snacks\n\u2218 chips\n\u2713 Book flights"),
         true,
         [](const StyledText& t) {
             // Glyph markers are coloured and bold, while the item text keeps the label colour and
             // regular weight.
             EXPECT_EQ(colorAt(t, at(t, u"\u2713")), named(SemanticColor::systemGreen));
             EXPECT_TRUE(fontAt(t, u"\u2713").isBold());
             EXPECT_EQ(colorAt(t, at(t, u"\u2192")), named(SemanticColor::systemBlue));
             EXPECT_EQ(colorAt(t, at(t, u"Fixed")), labelColor());
             EXPECT_FALSE(fontAt(t, u"Fixed").isBold());
         }},
        {"label-header list",
         plain(QStringLiteral(
             "Weekend\nPacking:\npassport\nCall the venue\n\nNotes:\nWe met the client and agreed on "
             "the plan.\nThey want it in May.")),
         QStringLiteral(
             "Weekend\nPacking:\n\u2022 passport\n\u2192 Call the venue\n\nNotes:\nWe met the client and "
             "agreed on the plan.\nThey want it in May."),
         true, [](const StyledText& t) { EXPECT_EQ(indentAt(t, u"\u2022 passport"), 18); }},
        {"numbered list with a code line", numbered,
         QStringLiteral(
             "Intro sentence here.\nBefore you start\n1. Start it:\n\t./run.sh up\n\u2218 a sub point\n"),
         false,
         [](const StyledText& t) {
             // With skipFirstLine false, the line before the numbered item turns bold. The sub
             // point indents past the numbered item. In the code line, the command and its
             // argument get different colours, and the command gets the body-size mono font.
             EXPECT_TRUE(fontAt(t, u"Before you start").isBold());
             EXPECT_GT(indentAt(t, u"\u2218 a sub point"), indentAt(t, u"1. Start it:"));
             EXPECT_EQ(colorAt(t, at(t, u"./run.sh")), named(SemanticColor::systemBlue));
             EXPECT_EQ(colorAt(t, at(t, u"up\n")), named(SemanticColor::systemGreen));
             EXPECT_EQ(fontAt(t, u"./run.sh"), monoFont(17));
         }},
        {"rules", plain(QStringLiteral("Lines\n***\n- - -\n===\nText\n--")),
         QStringLiteral("Lines\n") + ruleText() + QLatin1Char('\n') + ruleText() + QLatin1Char('\n') +
             ruleText() + QStringLiteral("\nText\n--"),
         true,
         [](const StyledText& t) {
             // Rule lines use the body font; a lone "--" stays as text and is set fixed-pitch.
             EXPECT_EQ(fontAt(t, u"\u2500"), body);
             EXPECT_TRUE(fontAt(t, u"--").isFixedPitch());
         }},
        {"level-three heading", plain(QStringLiteral("Notes\n### Word\nmore text here")),
         QStringLiteral("Notes\nWord\nmore text here"), true,
         [](const StyledText& t) {
             // A level-three heading stays at body size but turns bold, with 8 points before it.
             EXPECT_EQ(fontAt(t, u"Word"), FontDescription::system(17, FontDescription::bold));
             EXPECT_EQ(t.attributesAt(at(t, u"Word")).paragraphStyle->paragraphSpacingBefore, 8);
         }},
        {"capitals heading", plain(QStringLiteral("Notes\nTWO WORDS\nfollowing line")),
         QStringLiteral("Notes\nTWO WORDS\nfollowing line"), true,
         [](const StyledText& t) {
             // A short line in capitals becomes a 22-point heading.
             EXPECT_EQ(fontAt(t, u"TWO"), FontDescription::system(22, FontDescription::bold));
         }},
        {"bullet rules by first word",
         plain(QStringLiteral("Notes\n- bug in login\n- fix the login\n- fixed the login\n- the login bug")),
         QStringLiteral(
             "Notes\n! bug in login\n\u2192 fix the login\n\u2713 fixed the login\n\u2022 the login bug"),
         true},
        {"labels", plain(QStringLiteral("Notes\nAnn, Bob: meet at noon\nSam: call back")),
         QStringLiteral("Notes\nAnn, Bob: meet at noon\nSam: call back"), true,
         [](const StyledText& t) {
             // "Ann, Bob:" is not treated as a label, while "Sam:" is. Position Sam+3 is its
             // colon, which is bold too.
             EXPECT_FALSE(fontAt(t, u"Ann").isBold());
             EXPECT_TRUE(fontAt(t, u"Sam").isBold());
             EXPECT_TRUE(t.fontAt(at(t, u"Sam") + 3)->isBold());
             EXPECT_FALSE(fontAt(t, u" call").isBold());
         }},
        {"inline code and bold", plain(QStringLiteral("Notes\nrun `make` then **stop** now")),
         QStringLiteral("Notes\nrun make then stop now"), true,
         [](const StyledText& t) {
             // The backticks are removed and the code word takes the mono font at body size.
             EXPECT_EQ(fontAt(t, u"make"), monoFont(17));
             EXPECT_TRUE(fontAt(t, u"stop").isBold());
             EXPECT_FALSE(fontAt(t, u" now").isBold());
         }},
        {"fenced code", plain(QStringLiteral("Notes\n```\nhello there\n```\nafter it")),
         QStringLiteral("Notes\nhello there\nafter it"), true,
         [](const StyledText& t) { EXPECT_TRUE(fontAt(t, u"hello").isFixedPitch()); }},
        {"stored procedure",
         plain(QStringLiteral(
             "-- MySQL can't ALTER a procedure\n-- So this drops it.\nDROP PROCEDURE IF "
             "EXISTS\n`db`.`proc_CREATE`;\n\nCREATE DEFINER=`u`@`%` PROCEDURE\n`proc_CREATE`\n()\nThisProc: "
             "BEGIN\n/*\nCREATE TABLE IF NOT EXISTS `T` (\n  `Id` int NOT NULL,\n) "
             "ENGINE=InnoDB;\n*/\nEND")),
         QStringLiteral(
             "-- MySQL can't ALTER a procedure\n-- So this drops it.\nDROP PROCEDURE IF "
             "EXISTS\n`db`.`proc_CREATE`;\n\nCREATE DEFINER=`u`@`%` PROCEDURE\n`proc_CREATE`\n()\nThisProc: "
             "BEGIN\n\t/*\n\tCREATE TABLE IF NOT EXISTS `T` (\n\t\t`Id` int NOT NULL,\n\t) "
             "ENGINE=InnoDB;\n\t*/\nEND"),
         true,
         [](const StyledText& t) {
             // The SQL is taken as code: every listed line is fixed-pitch at 17 points, comments
             // and the commented-out block are grey, and keywords are purple. The expected string
             // shows lines inside the BEGIN block indented with tabs.
             EXPECT_EQ(t.fontAt(0)->pointSize(), 17);
             for (const char16_t* word : {u"DROP", u"ThisProc", u"()", u"`Id`", u"END"})
                 EXPECT_TRUE(fontAt(t, word).isFixedPitch()) << QString::fromUtf16(word).toStdString();
             EXPECT_EQ(colorAt(t, at(t, u"-- So")), secondaryLabelColor());
             EXPECT_EQ(colorAt(t, at(t, u"CREATE TABLE")), secondaryLabelColor());
             EXPECT_EQ(colorAt(t, at(t, u"DROP")), named(SemanticColor::systemPurple));
         }},
        {"indentation-sensitive script", plain(QStringLiteral("Script\ndef f(x):\n    return x;")),
         QStringLiteral("Script\ndef f(x):\n    return x;")},
        {"IF block",
         plain(QStringLiteral(
             "Proc\nIF a THEN\nSET b = 1;\nELSEIF c THEN\nSET b = 2;\nELSE\nSET b = 3;\nEND IF;")),
         QStringLiteral(
             "Proc\nIF a THEN\n\tSET b = 1;\nELSEIF c THEN\n\tSET b = 2;\nELSE\n\tSET b = 3;\nEND IF;")},
    };
}

// Prints only the example's name, so failure output names the case instead of dumping the whole
// struct.
void PrintTo(const Example& e, std::ostream* os) {
    *os << e.name;
}

class AutoFormatExample : public testing::TestWithParam<Example> {};

TEST_P(AutoFormatExample, formatsAndIsRepeatable) {
    const Example& e = GetParam();
    const TextRange whole{0, e.input.length()};
    // The first pass must give the expected string and pass the example's check.
    const StyledText once = formatted(e.input, whole, e.skipFirstLine);
    EXPECT_EQ(once.string(), e.expected);
    e.check(once);
    const TextRange again{0, once.length()};
    // The second pass works on formatted output, so the markers it sees are glyphs rather than
    // markdown.
    const StyledText twice = formatted(once, again, e.skipFirstLine);
    EXPECT_EQ(twice.string(), e.expected) << "formatting its own output";
    // A marker takes the attributes of the text after it, so a ticked box turns grey and a marker
    // before a bold label turns bold on the second run; a body-size heading is promoted on it.
    static const std::set<std::string> drifting{"trip", "smart glyphs", "level-three heading"};
    // For the listed examples only the string must repeat; every other example must also keep
    // exactly the same attributes.
    if (!drifting.contains(e.name)) {
        EXPECT_TRUE(twice == once) << "attributes change on formatting again:\n"
                                   << once.debugDescription().toStdString() << "\n"
                                   << twice.debugDescription().toStdString();
    }
    // Formatting the plain string of the result, with every attribute gone, must also give the
    // expected string, so the text alone carries the formatting's meaning.
    EXPECT_EQ(formatted(plain(once.string()), again, e.skipFirstLine).string(), e.expected)
        << "formatting its plain string";
}

INSTANTIATE_TEST_SUITE_P(Examples, AutoFormatExample, testing::ValuesIn(examples()),
                         [](const testing::TestParamInfo<Example>& info) {
                             // gtest names allow only letters, digits and underscores, so every
                             // other character in the example name becomes an underscore; "books
                             // to read" becomes "books_to_read".
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });

TEST(AutoFormat, partialRangeStylesOnlyTheTouchedLines) {
    const StyledText text = plain(QStringLiteral("Notes\n- a\n- b"));
    // Position 7 lies in the "- a" line (6 to 9 with its newline). The result widens to that whole
    // line, {6, 4}, and rewrites only it.
    const AutoFormat::FormatResult r = AutoFormat::format(text, {7, 1}, body, true);
    EXPECT_EQ(r.range, (TextRange{6, 4}));
    EXPECT_EQ(r.text.string(), QStringLiteral("\u2022 a\n"));
    StyledText whole = text;
    whole.replace(r.range, r.text);
    // The replacement has the same length as the line, so position 7 is still in that line, and
    // formatting it again gives the same text.
    EXPECT_EQ(AutoFormat::format(whole, {7, 1}, body, true).text.string(), r.text.string());
}

// Lines outside the range are not styled but still decide the neighbour facts and the code flags.
TEST(AutoFormat, linesOutsideTheRangeDecideTheFacts) {
    const StyledText trip = plain(QStringLiteral("Title\n\nPacking\n- passport"));
    // The empty range at position 8 lies in "Packing", so the result covers that line, {7, 8}. It
    // becomes a heading because the blank line before it counts, though that line lies outside the
    // range.
    const AutoFormat::FormatResult heading = AutoFormat::format(trip, {8, 0}, body, true);
    EXPECT_EQ(heading.range, (TextRange{7, 8}));
    EXPECT_EQ(heading.text.string(), QStringLiteral("Packing\n"));
    EXPECT_EQ(*heading.text.fontAt(0), FontDescription::system(22, FontDescription::bold));

    const StyledText code = plain(QStringLiteral("Title\nx = 1;\nnot code alone\nz = 2;\nprose after it"));
    // Range {14, 3} lies in the prose line between the two code lines. The code lines around it,
    // outside the range, make it fixed-pitch as well.
    const AutoFormat::FormatResult gap = AutoFormat::format(code, {14, 3}, body, true);
    EXPECT_EQ(gap.text.string(), QStringLiteral("not code alone\n"));
    EXPECT_TRUE(gap.text.fontAt(0)->isFixedPitch());
}

TEST(AutoFormat, neverReturnsUnderlines) {
    StyledText text = plain(QStringLiteral("Title\nsome words here"));
    // Underlines "some"; no run of the output may keep an underline.
    text.addAttribute(AttributeKey::underline, 1, {6, 4});
    const StyledText out = AutoFormat::format(text, {0, text.length()}, body, true).text;
    out.enumerateRuns({0, out.length()}, [](const Attributes& a, TextRange) { EXPECT_FALSE(a.underline); });
}

TEST(AutoFormat, headingSizeRules) {
    using AutoFormat::headingSize;
    // A trailing colon gives 18, but not when another colon comes earlier, as in a time. A short
    // line in capitals gives 22.
    EXPECT_EQ(headingSize(QStringLiteral("Packing:"), false, true, false, false), 18);
    EXPECT_EQ(headingSize(QStringLiteral("At 10:30:"), false, true, false, false), std::nullopt);
    EXPECT_EQ(headingSize(QStringLiteral("TWO WORDS"), false, true, false, false), 22);
    // Lower-case text, a closing full stop and an unmatched closing parenthesis each reject a line
    // that the same flags would otherwise accept; a matched pair of parentheses does not.
    EXPECT_EQ(headingSize(QStringLiteral("Short line"), true, false, false, false), std::nullopt);
    EXPECT_EQ(headingSize(QStringLiteral("lower case"), true, true, false, false), std::nullopt);
    EXPECT_EQ(headingSize(QStringLiteral("Ends here."), true, true, false, false), std::nullopt);
    EXPECT_EQ(headingSize(QStringLiteral("Open (paren)"), true, true, false, false), 22);
    EXPECT_EQ(headingSize(QStringLiteral("Close paren)"), true, true, false, false), std::nullopt);
    // The same five words become a heading only when the last flag is true; the seven-word line
    // fails even with every flag true.
    EXPECT_EQ(headingSize(QStringLiteral("One two three four five"), false, true, true, false), std::nullopt);
    EXPECT_EQ(headingSize(QStringLiteral("One two three four five"), false, true, true, true), 18);
    EXPECT_EQ(headingSize(QStringLiteral("One two three four five six seven"), true, true, true, true),
              std::nullopt);
}

} // namespace

namespace {

// Whatever the text, formatting ends and formatting its result again changes no character.
class AutoFormatBadInput : public testing::TestWithParam<std::pair<const char*, QString>> {};

TEST_P(AutoFormatBadInput, formatsAndIsRepeatable) {
    const QString& input = GetParam().second;
    // Runs with both skipFirstLine settings. Each must reach a fixed point in one pass, both with
    // its attributes kept and with them dropped.
    for (bool skip : {false, true}) {
        const StyledText once = formatted(plain(input), {0, int(input.size())}, skip);
        const StyledText twice = formatted(once, {0, once.length()}, skip);
        EXPECT_EQ(twice.string(), once.string());
        EXPECT_EQ(formatted(plain(once.string()), {0, once.length()}, skip).string(), once.string());
    }
}

// Without a fence: fence lines are deleted, so the lines after an open fence are code only for as
// long as their fixed-pitch font says so, not in the plain string of the result.
QString markersAlone() {
    QString text;
    // Each marker stands on a line of its own, so each is formatted with nothing after it and with
    // other markers as its neighbours.
    for (const char16_t* marker :
         {u"-",      u"*", u"+", u"\u2013", u"\u2022", u"\u2218", u"\u2023", u"\u2192", u"\u2713", u"\u2605",
          u"\u2726", u"?", u"!", u"#",      u"##",     u"###",    u"\u2610", u"\u2611", u"[ ]",    u"[x]",
          u"[",      u"]", u"`", u"``",     u"**",     u"****",   u":",      u"1.",     u"1)",     u"\u2500",
          u"=",      u"_", u"$", u"--",     u"/*",     u"*/",     u"{",      u"}"})
        text += QString::fromUtf16(marker) + QLatin1Char('\n');
    return text;
}

// Repeats a line mixing every kind of inline syntax and cuts it at exactly 100000 characters,
// which can split the last marker.
QString longLine() {
    QString line;
    while (line.size() < 100000)
        line += QStringLiteral("word **bold** `code` - [x] 1. Label: ");
    return line.left(100000);
}

QString unpairedSurrogates() {
    // Positions 9 and 15 hold the space ending "- a " and the heading's "#"; both are replaced
    // with lone surrogates. More lone surrogates follow: one after the label, one between bold
    // markers and one at the very end.
    QString text = QStringLiteral("Title\n- a \n\u2022 b\n# c\nLabel: ");
    text[9] = QChar(0xD800);
    text[15] = QChar(0xDC00);
    return text + QChar(0xDBFF) + QStringLiteral("\n**") + QChar(0xDC00) + QStringLiteral("**\n") +
           QChar(0xD83D);
}

// carriage_returns mixes CRLF line ends with a lone CR and an unclosed fence. long_almost_divider
// differs from long_divider only by one letter at the end.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AutoFormatBadInput,
    testing::Values(
        std::pair{"empty", QString()}, std::pair{"only_line_breaks", QString(50, QLatin1Char('\n'))},
        std::pair{"carriage_returns", QStringLiteral("a\r\n- b\r\n\r\n```\r\nx\r")},
        std::pair{"long_line", longLine()}, std::pair{"long_divider", QString(100000, QLatin1Char('-'))},
        std::pair{"long_almost_divider", QString(100000, QLatin1Char('-')) + QLatin1Char('x')},
        std::pair{"unpaired_surrogates", unpairedSurrogates()}, std::pair{"markers_alone", markersAlone()}),
    [](const auto& info) { return std::string(info.param.first); });

TEST(AutoFormat, emptyTextGivesEmptyRangeAndText) {
    // An empty text with an empty range gives an empty range and empty text, not a line of its
    // own.
    const AutoFormat::FormatResult r = AutoFormat::format(StyledText(), {0, 0}, body, true);
    EXPECT_EQ(r.range, (TextRange{0, 0}));
    EXPECT_TRUE(r.text.isEmpty());
}

TEST(AutoFormat, eachMarkerAloneOnALine) {
    for (const QString& line :
         (markersAlone() + QStringLiteral("```")).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Each marker is formatted alone with skipFirstLine false, so its only line is formatted;
        // formatting the result again must give the same string.
        const StyledText once = formatted(plain(line), {0, int(line.size())}, false);
        EXPECT_EQ(formatted(once, {0, once.length()}, false).string(), once.string()) << line.toStdString();
    }
}

} // namespace
