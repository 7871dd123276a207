/*
 * Tests the text layer's pattern and code helpers: the TextConventions line patterns, glyph rules
 * and list and font metrics, code colouring, block detection, re-indentation, code paragraph
 * styles, per-line code flags, and the Regex wrapper under repeated construction and concurrent
 * use. colorCode keeps block-comment state between lines in a bool passed by reference, so the
 * tests that colour several lines call it in line order and share one flag. Multi-line inputs are
 * split with lines(t), and each entry's content range is what the colouring and code checks
 * receive.
 */
#include "text/CodeLines.h"

#include "text/CodePatterns.h"
#include "text/EditorCodeLines.h"
#include "text/TextConventions.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace nimbral;
using namespace nimbral::AutoFormat;
using namespace nimbral::TextConventions;

namespace {
// Shortens the Color::named calls that the colour assertions compare against.
Color named(SemanticColor c) {
    return Color::named(c);
}
} // namespace

TEST(Conventions, dividerLine) {
    EXPECT_TRUE(dividerLine().matches(QStringLiteral("***")));
    EXPECT_TRUE(dividerLine().matches(QStringLiteral("- - -")));
    EXPECT_TRUE(dividerLine().matches(QStringLiteral("===")));
    // Two dashes are too few for a divider, while three dashes separated by spaces still count.
    EXPECT_FALSE(dividerLine().matches(QStringLiteral("--")));
    // The text produced by ruleText() has to be recognised by the same divider pattern.
    EXPECT_TRUE(dividerLine().matches(ruleText()));
}

TEST(Conventions, questionPattern) {
    // Question marks from other scripts count like the ASCII one, and a closing quote or
    // parenthesis after the mark still leaves the line a question.
    for (const char16_t* s : {u"where?", u"where？", u"where፧", u"he said \"where?\"", u"(where?)"})
        EXPECT_EQ(smartGlyph(QString::fromUtf16(s)), QChar(u'?')) << QString::fromUtf16(s).toStdString();
    // The mark must end the text, so a question mark followed by more words does not yield the
    // question glyph.
    EXPECT_NE(smartGlyph(QStringLiteral("why? no")), QChar(u'?'));
}

TEST(Conventions, smartGlyphRules) {
    // Word position and form both matter: 'bug in the login' yields '!' but 'the login bug' yields
    // nothing, 'fix' and 'fixed' map to different glyphs, and 'donut' is not taken for 'dont'.
    EXPECT_EQ(smartGlyph(QStringLiteral("bug in the login")), QChar(u'!'));
    EXPECT_EQ(smartGlyph(QStringLiteral("fix the login")), QChar(0x2192));
    EXPECT_EQ(smartGlyph(QStringLiteral("fixed the login")), QChar(0x2713));
    EXPECT_EQ(smartGlyph(QStringLiteral("the login bug")), std::nullopt);
    EXPECT_EQ(smartGlyph(QStringLiteral("some risk here")), QChar(u'!'));
    EXPECT_EQ(smartGlyph(QStringLiteral("two blockers left")), QChar(u'!'));
    EXPECT_EQ(smartGlyph(QStringLiteral("don't forget")), QChar(u'!'));
    EXPECT_EQ(smartGlyph(QStringLiteral("dont forget")), QChar(u'!'));
    EXPECT_EQ(smartGlyph(QStringLiteral("donut shop")), std::nullopt);
    // Unicode \b: a letter with an accent continues the word.
    EXPECT_EQ(smartGlyph(QStringLiteral("bugé report")), std::nullopt);
    // The plural 'ideas' does not trigger the glyph that 'idea:' produces.
    EXPECT_EQ(smartGlyph(QStringLiteral("ideas worth it")), std::nullopt);
    EXPECT_EQ(smartGlyph(QStringLiteral("idea: a shop")), QChar(0x2726));
    // Trailing punctuation also selects glyphs: 'done.' and a closing exclamation mark each map to
    // their own glyph.
    EXPECT_EQ(smartGlyph(QStringLiteral("this is done.")), QChar(0x2713));
    EXPECT_EQ(smartGlyph(QStringLiteral("stop now!")), QChar(0x2605));
}

TEST(Conventions, linePatterns) {
    // Leading indentation is allowed, and capture group 2 holds the box content, here 'x'.
    auto m = checkItem().firstMatch(QStringLiteral("  - [x] milk"));
    ASSERT_TRUE(m.found());
    EXPECT_EQ(m.captured(QStringLiteral("  - [x] milk"), 2), QStringLiteral("x"));
    EXPECT_TRUE(bulletItem().matches(QStringLiteral("- passport")));
    // A bullet needs a space after the dash.
    EXPECT_FALSE(bulletItem().matches(QStringLiteral("-passport")));
    EXPECT_TRUE(numberItem().matches(QStringLiteral("12) item")));
    // A parenthesis after the number is accepted, but four digits are too many for a numbered
    // item.
    EXPECT_FALSE(numberItem().matches(QStringLiteral("1234. item")));
    EXPECT_EQ(
        markdownHeading().firstMatch(QStringLiteral("## Budget")).captured(QStringLiteral("## Budget"), 1),
        QStringLiteral("##"));
    EXPECT_TRUE(label().matches(QStringLiteral("Sam: call back")));
    // A label has to start with a capital letter.
    EXPECT_FALSE(label().matches(QStringLiteral("sam: call back")));
    EXPECT_EQ(
        boldMarks().firstMatch(QStringLiteral("**Total** is")).captured(QStringLiteral("**Total** is"), 1),
        QStringLiteral("Total"));
    EXPECT_TRUE(codeMarks().matches(QStringLiteral("run `npm i` now")));
    EXPECT_EQ(levelGlyph(3), QStringLiteral("\u2022"));
    EXPECT_EQ(kindColor(QChar(0x2605)), named(SemanticColor::systemOrange));
}

TEST(Conventions, listStyleAndDepth) {
    ParagraphStyle s;
    s.firstLineHeadIndent = 36;
    // A first-line indent of 36 gives depth 1, and listParagraphStyle(2, ...) sets 54, which reads
    // back as depth 2, so one level spans 18 points.
    EXPECT_EQ(listDepth(s), 1);
    const Attributes body = bodyAttributes();
    const ParagraphStyle list = listParagraphStyle(2, QStringLiteral("\u2023 "), body);
    EXPECT_EQ(list.firstLineHeadIndent, 54);
    // The hanging indent adds the typeset width of the marker text, so wrapped lines start under
    // the text after the marker; 0.03 absorbs floating-point width differences.
    EXPECT_NEAR(list.headIndent, 54 + typesetWidth(QStringLiteral("\u2023 "), body), 0.03);
    EXPECT_EQ(listDepth(list), 2);
    // monoFont shrinks the requested size and titleFont enlarges it: 17 gives 15 and 26, and 11
    // gives 10.
    EXPECT_EQ(monoFont(17).size, 15);
    EXPECT_EQ(monoFont(11).size, 10);
    EXPECT_EQ(titleFont(17).size, 26);
}

TEST(CodeLines, colorCodePositions) {
    StyledText t(QStringLiteral("select 42, f(x) -- hi"), bodyAttributes());
    t.addAttribute(AttributeKey::font, monoFont(), {0, t.length()});
    bool inComment = false;
    colorCode(t, {0, t.length()}, inComment);
    // The offsets trace the string: 0 is 'select', 7 the first digit of 42, 11 the 'f' of the call
    // and 17 the second dash of '--'.
    EXPECT_EQ(t.attributesAt(0).foregroundColor, named(SemanticColor::systemPurple));
    EXPECT_EQ(t.attributesAt(7).foregroundColor, named(SemanticColor::systemOrange));
    EXPECT_EQ(t.attributesAt(11).foregroundColor, named(SemanticColor::systemBlue));
    EXPECT_EQ(t.attributesAt(17).foregroundColor, named(SemanticColor::secondaryLabelColor));
    // A '--' comment ends with its line, so the carried flag stays false.
    EXPECT_FALSE(inComment);
}

TEST(CodeLines, blockCommentsAndShellLines) {
    StyledText t(QStringLiteral("x = 1; /* open\nstill inside\nend */ y\n$ git commit -m \"msg\"\n"),
                 bodyAttributes());
    bool inComment = false;
    const auto all = lines(t);
    colorCode(t, all[0].content, inComment);
    EXPECT_TRUE(inComment);
    EXPECT_EQ(t.attributesAt(7).foregroundColor, named(SemanticColor::secondaryLabelColor));
    colorCode(t, all[1].content, inComment);
    EXPECT_TRUE(inComment);
    EXPECT_EQ(t.attributesAt(all[1].content.location).foregroundColor,
              named(SemanticColor::secondaryLabelColor));
    colorCode(t, all[2].content, inComment);
    EXPECT_FALSE(inComment);
    colorCode(t, all[3].content, inComment);
    const int at = all[3].content.location;
    EXPECT_EQ(t.attributesAt(at + 2).foregroundColor, named(SemanticColor::systemBlue));    // git
    EXPECT_EQ(t.attributesAt(at + 6).foregroundColor, named(SemanticColor::systemGreen));   // commit
    EXPECT_EQ(t.attributesAt(at + 13).foregroundColor, named(SemanticColor::systemOrange)); // -m
    EXPECT_EQ(t.attributesAt(at + 16).foregroundColor, named(SemanticColor::systemGreen));  // "msg"
}

TEST(CodeLines, opensBlockAndCloseWord) {
    // Openers are recognised across styles: a trailing BEGIN, an open brace, a colon after def,
    // and a bare ELSE.
    EXPECT_TRUE(opensBlock(QStringLiteral("ThisProc: BEGIN")));
    EXPECT_TRUE(opensBlock(QStringLiteral("if (a) {")));
    EXPECT_TRUE(opensBlock(QStringLiteral("def f(x):")));
    // A parenthesis inside a '--' comment does not open a block, and an empty string opens
    // nothing.
    EXPECT_FALSE(opensBlock(QStringLiteral("SELECT 1; -- (")));
    EXPECT_FALSE(opensBlock(QString()));
    EXPECT_TRUE(opensBlock(QStringLiteral("ELSE")));
    // Strings and comments are removed first, so 'END IF; -- done' trims down to 'END IF;', which
    // the close-word pattern accepts.
    const QString s =
        CodePatterns::stringsAndComments().removingMatches(QStringLiteral("END IF; -- done")).trimmed();
    EXPECT_TRUE(CodePatterns::closeWord().matches(s));
    EXPECT_FALSE(CodePatterns::closeWord().matches(QStringLiteral("SELECT 1")));
    // An assignment to a variable named end is not a block end, while the shell word 'fi' is.
    EXPECT_FALSE(CodePatterns::closeWord().matches(QStringLiteral("end = 3")));
    EXPECT_TRUE(CodePatterns::closeWord().matches(QStringLiteral("fi")));
}

TEST(CodeLines, reindent) {
    const QStringList ifBlock{QStringLiteral("IF a THEN"),     QStringLiteral("SET b = 1;"),
                              QStringLiteral("ELSEIF c THEN"), QStringLiteral("SET b = 2;"),
                              QStringLiteral("ELSE"),          QStringLiteral("SET b = 3;"),
                              QStringLiteral("END IF;")};
    const auto tabs = reindent(ifBlock);
    ASSERT_TRUE(tabs);
    // One indentation string per line: body lines get one tab, while IF, ELSEIF, ELSE and END IF
    // stay at the outer level.
    EXPECT_EQ(*tabs, (QStringList{"", "\t", "", "\t", "", "\t", ""}));
    // No result comes back for a colon-opened block that is already space-indented, nor for two
    // lines indented with different numbers of spaces.
    EXPECT_FALSE(reindent({QStringLiteral("def f(x):"), QStringLiteral("    return x;")}));
    EXPECT_FALSE(reindent({QStringLiteral("  a = 1;"), QStringLiteral("    b = 2;")}));
    const auto braces = reindent({QStringLiteral("if (a) {"), QStringLiteral("f();"), QStringLiteral("}")});
    ASSERT_TRUE(braces);
    EXPECT_EQ(*braces, (QStringList{"", "\t", ""}));
}

TEST(CodeLines, codeParagraph) {
    const FontDescription mono = monoFont();
    const double w = typesetWidth(QStringLiteral("0"), mono);
    const ParagraphStyle p = codeParagraph(mono, QStringLiteral("\t  x"));
    EXPECT_TRUE(p.tabStops.isEmpty());
    // With w the width of one mono digit, a tab is 4 w wide; '\t  x' gives a hanging indent of 4 +
    // 2 = 6 w, so wrapped lines sit under 'x' while the first line starts at 0.
    EXPECT_NEAR(p.defaultTabInterval, 4 * w, 0.03);
    EXPECT_NEAR(p.headIndent, 6 * w, 0.03);
    EXPECT_EQ(p.firstLineHeadIndent, 0);
}

TEST(CodeLines, engineAndEditorTests) {
    StyledText t(QStringLiteral("a\nSELECT 1\n\nx `y`"), bodyAttributes());
    // Offsets 2 to 11 become mono, covering 'SELECT 1' and both following line feeds.
    t.addAttribute(AttributeKey::font, monoFont(), {2, 10});
    EXPECT_TRUE(EditorCodeLines::isFixedPitchParagraph(t, t.paragraphRange({2, 0})));
    // The empty paragraph at 11 counts as fixed pitch because its line feed is mono.
    EXPECT_TRUE(EditorCodeLines::isFixedPitchParagraph(t, t.paragraphRange({11, 0})));
    EXPECT_FALSE(EditorCodeLines::isFixedPitchParagraph(t, t.paragraphRange({0, 0})));
    EXPECT_TRUE(isFixedPitch(t, {2, 8}));
    // An empty range is not fixed pitch, even inside a mono paragraph.
    EXPECT_FALSE(isFixedPitch(t, {11, 0}));
    const StyledText plain(QStringLiteral("SELECT name FROM users\nhello there\nx = 1"), bodyAttributes());
    const auto all = lines(plain);
    // A SQL statement and an assignment read as code in the body font, while plain words do not.
    EXPECT_TRUE(looksLikeCode(plain, all[0].content));
    EXPECT_FALSE(looksLikeCode(plain, all[1].content));
    EXPECT_TRUE(looksLikeCode(plain, all[2].content));
    // All-capitals SQL words without code characters: the font decides.
    const StyledText heading(QStringLiteral("TABLE AND VIEW"), bodyAttributes());
    EXPECT_FALSE(looksLikeCode(heading, {0, heading.length()}));
}

TEST(CodeLines, codeFlagsFencesGapsAndSixtyPercent) {
    const StyledText t(
        QStringLiteral("Title\nx = 1;\nhello there\ny = 2;\n\n```\nplain words\n```\nprose again\n"
                       "more prose here\n"),
        bodyAttributes());
    const auto all = lines(t);
    const CodeFlags flags = codeFlags(t, all, 0, {0, t.length()});
    EXPECT_FALSE(flags.code[0]);
    EXPECT_TRUE(flags.code[1]);
    EXPECT_TRUE(flags.code[2]); // gap filled
    EXPECT_TRUE(flags.code[3]);
    EXPECT_TRUE(flags.fence[5]);
    EXPECT_TRUE(flags.code[6]); // inside the fence
    // 4 code of 6 considered lines: at least 60 %, so every one becomes code.
    EXPECT_TRUE(flags.code[8]);
    EXPECT_TRUE(flags.code[9]);
    ASSERT_EQ(flags.runs.size(), 3u);
    EXPECT_EQ(flags.runs[0], (std::vector<int>{1, 2, 3}));
}

TEST(Regex, temporaryPatternsAndThreads) {
    for (int i = 0; i < 200; ++i) {
        // Each pass builds and drops a Regex from a fresh pattern string, three distinct patterns
        // repeating, and group 1 captures the leading number.
        const Regex local(QStringLiteral("^(\\d+)\\. ") + QString::number(i % 3));
        EXPECT_TRUE(local.matches(QStringLiteral("12. %1").arg(i % 3)));
        EXPECT_EQ(local.firstMatch(QStringLiteral("7. %1").arg(i % 3))
                      .captured(QStringLiteral("7. %1").arg(i % 3), 1),
                  QStringLiteral("7"));
    }
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                StyledText line(QStringLiteral("select 42, f(x) -- hi"), bodyAttributes());
                bool inComment = false;
                colorCode(line, {0, line.length()}, inComment);
                if (line.attributesAt(11).foregroundColor != named(SemanticColor::systemBlue)) ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}
