/*
 * Holds the self-test groups for Apple Notes HTML import, pasted HTML, the AutoFormat text
 * conventions and code formatting. Each group builds a StyledText from a literal input and
 * compares its characters, fonts, colours and paragraph styles with fixed values through
 * expectEqual and expectTrue, stopping at the first failing check. The helpers locate a piece of
 * text by its first occurrence and read the attributes there, so a needle that also appears
 * earlier in the text tests the earlier place. Formatting always uses a 17-point body.
 */
#include "import/FormatSelfTestGroups.h"

#include "base/SelfTestCheck.h"
#include "import/AppleNotesHtml.h"
#include "text/AutoFormat.h"
#include "text/HtmlReader.h"
#include "text/PasteConversion.h"
#include "text/TextConventions.h"

namespace nimbral::FormatSelfTestGroups {
namespace {

using namespace TextConventions;

// Index of the first occurrence; a missing needle fails a named check before the position is used.
int positionOf(const StyledText& text, const QString& needle) {
    const qsizetype i = text.string().indexOf(needle);
    expectTrue(QStringLiteral("text contains \"%1\"").arg(needle), i >= 0);
    return int(i);
}

// This and the helpers below read the attributes of the needle's first character only, so a needle
// whose characters differ in style is judged by its first.
double pointSizeAt(const StyledText& text, const QString& needle) {
    return text.fontAt(positionOf(text, needle))->pointSize();
}

bool boldAt(const StyledText& text, const QString& needle) {
    return text.fontAt(positionOf(text, needle))->isBold();
}

// A character without a paragraph style compares as a default ParagraphStyle, so its indents and
// spacing read as the defaults.
ParagraphStyle styleAt(const StyledText& text, const QString& needle) {
    return text.attributesAt(positionOf(text, needle)).paragraphStyle.value_or(ParagraphStyle{});
}

bool colorAt(const StyledText& text, const QString& needle, const Color& color) {
    return text.attributesAt(positionOf(text, needle)).foregroundColor == color;
}

// The whole text after formatting all of it with body 17, the first line skipped unless told.
StyledText formatted(const StyledText& text, bool skipFirstLine = true) {
    // Formats the range covering the whole text and splices the returned text over r.range in a
    // copy of the input, so the result is always the full text.
    const AutoFormat::FormatResult r =
        AutoFormat::format(text, {0, text.length()}, bodyFont(17), skipFirstLine);
    StyledText whole = text;
    whole.replace(r.range, r.text);
    return whole;
}

// Plain strings start as 17-point body text, the same size formatted passes to AutoFormat.
StyledText formatted(const QString& text, bool skipFirstLine = true) {
    return formatted(StyledText(text, bodyAttributes(17)), skipFirstLine);
}

// Formats, checks the characters, and checks that formatting the result, and its plain string,
// changes no character.
StyledText expectFormatted(const QString& check, const QString& input, const QString& expected) {
    // The second and third checks show the formatting changes nothing on a later pass, both on the
    // styled result and on its characters alone, so an inserted glyph is not reformatted again.
    const StyledText once = formatted(input);
    expectEqual(check, expected, once.string());
    expectEqual(check + QStringLiteral(" again"), expected, formatted(once).string());
    expectEqual(check + QStringLiteral(" from plain text"), expected, formatted(once.string()).string());
    return once;
}

// Runs HTML the way a paste does: prepared, read to StyledText, then restyled as a note with a
// 13-point system font; unreadable HTML becomes empty text, so the checks fail on content.
StyledText pasted(const QString& html) {
    return AutoFormat::noteStyled(
        HtmlReader::read(AutoFormat::preparePastedHtml(html)).value_or(StyledText()),
        FontDescription::system(13));
}

} // namespace

void appleNotesHtml() {
    // The trailing empty div and its br produce no line, and the heading and the following div
    // each end in one newline, giving "Prayer\nSunday program".
    const StyledText prayer = AppleNotesHtml::attributed(
        QStringLiteral("<div><h1>Prayer</h1></div><div>Sunday <b>program</b></div><div><br></div>"), 17);
    expectEqual(QStringLiteral("heading and body text"), QStringLiteral("Prayer\nSunday program"),
                prayer.string());
    // length() - 2 lands on the "a" of "program", the last word, which the b element makes bold.
    expectTrue(QStringLiteral("bold word"), prayer.fontAt(prayer.length() - 2)->isBold());
    expectEqual(
        QStringLiteral("blank lines before text"), QStringLiteral("Demo"),
        AppleNotesHtml::attributed(QStringLiteral("<div><br></div><div><br></div><div>Demo</div>"), 17)
            .string());
    // Only whole blank lines, here a newline and a space-then-newline, are removed; the tab that
    // begins the bullet line stays because that line has text.
    StyledText item(QStringLiteral("\n \n\t\u2022\tItem\n"));
    AppleNotesHtml::trimLeadingBlankLines(item);
    expectEqual(QStringLiteral("trimLeadingBlankLines"), QStringLiteral("\t\u2022\tItem\n"), item.string());
}

void pastedRichText() {
    // A rule needs at least three marks, spaced or not; two dashes stay text.
    expectTrue(QStringLiteral("*** is a rule"), dividerLine().matches(QStringLiteral("***")));
    expectTrue(QStringLiteral("- - - is a rule"), dividerLine().matches(QStringLiteral("- - -")));
    expectTrue(QStringLiteral("=== is a rule"), dividerLine().matches(QStringLiteral("===")));
    expectTrue(QStringLiteral("-- is no rule"), !dividerLine().matches(QStringLiteral("--")));

    // Each list item and table row becomes one line: ul items get a bullet, ol items a number, and
    // table cells are joined by a tab.
    const StyledText logins =
        pasted(QStringLiteral("<h2>Logins</h2><ul><li>one</li></ul><ol><li>first</li></ol>"
                              "<table><tr><td>Who</td><td>Sign in</td></tr></table>"));
    expectEqual(QStringLiteral("lists and a table row"),
                QStringLiteral("Logins\n\u2022 one\n1. first\nWho\tSign in"), logins.string());
    // The h2 heading comes out at 22 points although the note font is 13.
    expectEqual(QStringLiteral("heading size"), 22.0, logins.fontAt(0)->pointSize());

    // The pre inside the first item becomes its own unnumbered line and the empty span adds
    // nothing; the nested ul under item 2 becomes a bullet line before the paragraph.
    const StyledText steps = pasted(QStringLiteral(
        "<h3>Before</h3><ol><li>Start it:<div><div><pre>./run.sh up</pre></div><div><span "
        "tabindex=\"-1\"></span>"
        "</div></div></li><li><strong>Open</strong> it.<ul><li>sub point</li></ul></li></ol><p>After.</p>"));
    expectEqual(QStringLiteral("ordered list with a code line"),
                QStringLiteral("Before\n1. Start it:\n./run.sh up\n2. Open it.\n\u2022 sub point\nAfter."),
                steps.string());
    bool allFixed = true;
    // 11 is the length of "./run.sh up"; every run inside it must carry a fixed-pitch font, and a
    // run with no font counts as a failure.
    steps.enumerateRuns(
        {positionOf(steps, QStringLiteral("./run.sh up")), 11},
        [&](const Attributes& a, TextRange) { allFixed = allFixed && a.font && a.font->isFixedPitch(); });
    expectTrue(QStringLiteral("code line fixed-pitch"), allFixed);
    // The number marker stays plain even though the item begins with strong text.
    expectTrue(QStringLiteral("\"2.\" not bold"), !boldAt(steps, QStringLiteral("2.")));
    expectTrue(QStringLiteral("nested item indented further"),
               styleAt(steps, QStringLiteral("\u2022 sub point")).headIndent >
                   styleAt(steps, QStringLiteral("2. Open it.")).headIndent);

    // The start attribute sets the first number, and later items count on from it.
    expectEqual(QStringLiteral("numbering from 5"), QStringLiteral("5. five\n6. six"),
                pasted(QStringLiteral("<ol start=\"5\"><li>five</li><li>six</li></ol>")).string());
}

void autoFormatExamples() {
    // The first line is the skipped title and keeps its hash; below it "Packing" gains no marks
    // yet becomes a heading, "1)" becomes "1.", "[ ]" and "[x]" become boxes, and the ** and ##
    // marks vanish while their styles stay.
    const StyledText trip = expectFormatted(
        QStringLiteral("trip note"),
        QStringLiteral(
            "# Trip\n\nPacking\n- passport\n- [ ] charger\n[x] tickets\n1) book hotel\nSam: call back\n---\n"
            "## Budget\n**Total** is 40"),
        QStringLiteral(
            "# Trip\n\nPacking\n\u2022 passport\n\u2610 charger\n\u2611 tickets\n1. book hotel\nSam: call "
            "back\n") +
            ruleText() + QStringLiteral("\nBudget\nTotal is 40"));
    // The skipped first line keeps the 17-point body size.
    expectEqual(QStringLiteral("title untouched"), 17.0, trip.fontAt(0)->pointSize());
    expectEqual(QStringLiteral("\"Packing\" size"), 22.0, pointSizeAt(trip, QStringLiteral("Packing")));
    expectTrue(QStringLiteral("\"Packing\" bold"), boldAt(trip, QStringLiteral("Packing")));
    expectEqual(QStringLiteral("\"Budget\" size"), 18.0, pointSizeAt(trip, QStringLiteral("Budget")));
    expectTrue(QStringLiteral("\"Sam:\" bold"), boldAt(trip, QStringLiteral("Sam:")));
    expectTrue(QStringLiteral("\"call back\" not bold"), !boldAt(trip, QStringLiteral("call back")));
    expectTrue(QStringLiteral("\"Total\" bold"), boldAt(trip, QStringLiteral("Total")));
    expectTrue(QStringLiteral("\"is 40\" not bold"), !boldAt(trip, QStringLiteral(" is 40")));
    // strikethrough is optional; value_or(0) makes an unset value count as not struck.
    expectEqual(QStringLiteral("\"tickets\" struck through"), 1,
                trip.attributesAt(positionOf(trip, QStringLiteral("tickets"))).strikethrough.value_or(0));
    // A top-level bullet paragraph starts 18 points in; depth 1, checked below, doubles that to
    // 36.
    expectEqual(QStringLiteral("bullet indent"), 18.0,
                styleAt(trip, QStringLiteral("\u2022 passport")).firstLineHeadIndent);

    const StyledText plan =
        expectFormatted(QStringLiteral("nested bullets"), QStringLiteral("Plan\n- a\n  - b\n\t\t\u2022\tc"),
                        QStringLiteral("Plan\n\u2022 a\n\u2218 b\n\u2218 c"));
    expectEqual(QStringLiteral("depth 1 indent"), 36.0,
                styleAt(plan, QStringLiteral("\u2218 b")).firstLineHeadIndent);
    expectEqual(QStringLiteral("depth 1 indent of a tabbed glyph"), 36.0,
                styleAt(plan, QStringLiteral("\u2218 c")).firstLineHeadIndent);

    // The glyph follows each item's words, not its dash: each wording gets its own glyph in the
    // expected text, while "snacks" and its indented "chips" keep the plain bullet and ring, and
    // the existing check line is kept as it is.
    const StyledText glyphs = expectFormatted(
        QStringLiteral("smart glyphs"),
        QStringLiteral(
            "Trip\n- Fixed the login bug\n- Who books the hotel?\n- Risk: rain on Friday\n- Passport is "
            "important\n- Maybe rent a car\n- Call the venue\n- snacks\n  - chips\n\u2713 Book flights"),
        QStringLiteral("Trip\n\u2713 Fixed the login bug\n? Who books the hotel?\n! Risk: rain on "
                       "Friday\n\u2605 Passport "
                       "is important\n\u2726 Maybe rent a car\n\u2192 Call the venue\n\u2022 snacks\n\u2218 "
                       "chips\n\u2713 Book flights"));
    // Only the glyph takes the colour; the words after it keep the ordinary label colour.
    expectTrue(QStringLiteral("done glyph green"),
               colorAt(glyphs, QStringLiteral("\u2713"), Color::named(SemanticColor::systemGreen)));
    expectTrue(QStringLiteral("to-do glyph blue"),
               colorAt(glyphs, QStringLiteral("\u2192"), Color::named(SemanticColor::systemBlue)));
    expectTrue(QStringLiteral("\"Fixed\" not green"), colorAt(glyphs, QStringLiteral("Fixed"), labelColor()));

    // Here a line ending in a colon opens a list of the short lines under it, so "passport" gains
    // a bullet; the blank line ends it, and the sentences under "Notes:" stay prose.
    expectFormatted(
        QStringLiteral("label-header list"),
        QStringLiteral("Weekend\nPacking:\npassport\nCall the venue\n\nNotes:\nWe met the client and agreed "
                       "on the plan.\nThey want it in May."),
        QStringLiteral("Weekend\nPacking:\n\u2022 passport\n\u2192 Call the venue\n\nNotes:\nWe met the "
                       "client and agreed on the plan.\nThey want it in May."));

    const StyledText heading =
        expectFormatted(QStringLiteral("level-three heading"), QStringLiteral("Notes\n### Word\nmore"),
                        QStringLiteral("Notes\nWord\nmore"));
    expectEqual(QStringLiteral("level-three size"), 17.0, pointSizeAt(heading, QStringLiteral("Word")));
    expectTrue(QStringLiteral("level-three bold"), boldAt(heading, QStringLiteral("Word")));
    expectEqual(QStringLiteral("level-three spacing"), 8.0,
                styleAt(heading, QStringLiteral("Word")).paragraphSpacingBefore);

    // Only formatted is used, so this checks just the heading size of a short all-capitals line,
    // not that the text survives another pass.
    const StyledText capitals = formatted(QStringLiteral("Notes\nTWO WORDS\nnext line"));
    expectEqual(QStringLiteral("capitals heading"), 22.0, pointSizeAt(capitals, QStringLiteral("TWO")));
}

void codeFormatExamples() {
    // The SQL stays as written except that lines between BEGIN and END gain tabs by nesting, so
    // the block comment lines go one tab in and the column line, whose two spaces are replaced,
    // two tabs in; line comments and backtick names pass through.
    const StyledText procedure = expectFormatted(
        QStringLiteral("stored procedure"),
        QStringLiteral(
            "-- MySQL can't ALTER a procedure\n-- So this drops it.\nDROP PROCEDURE IF EXISTS\n"
            "`db`.`proc_CREATE`;\n\nCREATE DEFINER=`u`@`%` PROCEDURE\n`proc_CREATE`\n()\nThisProc: BEGIN\n"
            "/*\nCREATE TABLE IF NOT EXISTS `T` (\n  `Id` int NOT NULL,\n) ENGINE=InnoDB;\n*/\nEND"),
        QStringLiteral(
            "-- MySQL can't ALTER a procedure\n-- So this drops it.\nDROP PROCEDURE IF EXISTS\n"
            "`db`.`proc_CREATE`;\n\nCREATE DEFINER=`u`@`%` PROCEDURE\n`proc_CREATE`\n()\nThisProc: BEGIN\n"
            "\t/*\n\tCREATE TABLE IF NOT EXISTS `T` (\n\t\t`Id` int NOT NULL,\n\t) "
            "ENGINE=InnoDB;\n\t*/\nEND"));
    // length() - 1 is the final "D" of "END", so the monospaced font reaches the end of the text.
    expectTrue(QStringLiteral("\"END\" monospaced"),
               procedure.fontAt(procedure.length() - 1)->isFixedPitch());
    expectTrue(QStringLiteral("\"DROP\" keyword colour"),
               colorAt(procedure, QStringLiteral("DROP"), Color::named(SemanticColor::systemPurple)));
    expectTrue(QStringLiteral("block comment colour"),
               colorAt(procedure, QStringLiteral("CREATE TABLE"), secondaryLabelColor()));

    // The four spaces after a line ending in a colon stay as spaces; no tab replaces them.
    expectFormatted(QStringLiteral("indentation-sensitive script"),
                    QStringLiteral("Script\ndef f(x):\n    return x;"),
                    QStringLiteral("Script\ndef f(x):\n    return x;"));
    // Each branch keyword stays at the outer level and only the statements between them take one
    // tab.
    expectFormatted(
        QStringLiteral("IF block"),
        QStringLiteral("Proc\nIF a THEN\nSET b = 1;\nELSEIF c THEN\nSET b = 2;\nELSE\nSET b = 3;\nEND IF;"),
        QStringLiteral(
            "Proc\nIF a THEN\n\tSET b = 1;\nELSEIF c THEN\n\tSET b = 2;\nELSE\n\tSET b = 3;\nEND IF;"));
}

} // namespace nimbral::FormatSelfTestGroups
