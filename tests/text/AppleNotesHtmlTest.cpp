/*
 * Tests AppleNotesHtml: turning note HTML into StyledText at a preferred point size, and trimming
 * leading blank lines. The checks cover headings and bold, the dropping of leading blank lines, a
 * floor at the preferred size, kept italics, and the fallback to plain text for HTML that cannot
 * be read.
 */
#include "import/AppleNotesHtml.h"

#include <gtest/gtest.h>

// PrintTo in Qt's namespace is found by argument-dependent lookup, so gtest prints a failing
// QString as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace nimbral;

namespace {

TEST(AppleNotesHtml, headingAndBoldWord) {
    const StyledText t = AppleNotesHtml::attributed(
        QStringLiteral("<div><h1>Prayer</h1></div><div>Sunday <b>program</b></div><div><br></div>"), 17);
    EXPECT_EQ(t.string(), QStringLiteral("Prayer\nSunday program"));
    // length() - 2 lands inside "program", the last word; the trailing empty div adds no text.
    EXPECT_TRUE(t.fontAt(t.length() - 2)->isBold());
    EXPECT_FALSE(t.fontAt(t.string().indexOf(u"Sunday"))->isBold());
    // 24-point heading: twice the preferred size; 12-point body: the preferred size.
    EXPECT_EQ(*t.fontAt(0), FontDescription::system(34, FontDescription::bold));
    EXPECT_EQ(t.fontAt(t.string().indexOf(u"Sunday"))->pointSize(), 17);
}

TEST(AppleNotesHtml, leadingBlankLinesGo) {
    EXPECT_EQ(AppleNotesHtml::attributed(QStringLiteral("<div><br></div><div><br></div><div>Demo</div>"), 17)
                  .string(),
              QStringLiteral("Demo"));
}

TEST(AppleNotesHtml, nothingSmallerThanThePreferredSizeAndItalicsKept) {
    const StyledText t = AppleNotesHtml::attributed(
        QStringLiteral("<p><small>tiny</small> <i>slanted</i> <tt>mono</tt></p>"), 15);
    t.enumerateRuns({0, t.length()}, [](const Attributes& a, TextRange) {
        // For every run, no size is below 15 and the role is system, so the small and monospaced
        // tags are overridden.
        EXPECT_EQ(a.font->pointSize() >= 15, true);
        EXPECT_EQ(a.font->role, FontDescription::Role::system);
    });
    EXPECT_TRUE(t.fontAt(t.string().indexOf(u"slanted"))->isItalic());
}

TEST(AppleNotesHtml, trimLeadingBlankLines) {
    struct Case {
        QString input, expected;
    };
    const Case cases[] = {
        {QStringLiteral("\n \n\t\u2022\tItem\n"), QStringLiteral("\t\u2022\tItem\n")},
        {QStringLiteral("  text"), QStringLiteral("  text")},
        {QStringLiteral("\u2028\n\u2028Demo"), QStringLiteral("Demo")},
        {QStringLiteral("\n\n"), QString()},
        {QString(), QString()},
        // A surrogate stops the walk, so an emoji line keeps its place.
        {QStringLiteral("\n \U0001F600\n"), QStringLiteral(" \U0001F600\n")},
    };
    // Leading lines of spaces, tabs, newlines and line separators go. Trimming stops at the first
    // line with other content and keeps that line's own leading whitespace.
    for (const Case& c : cases) {
        StyledText t(c.input);
        AppleNotesHtml::trimLeadingBlankLines(t);
        EXPECT_EQ(t.string(), c.expected);
    }
}

TEST(AppleNotesHtml, unreadableHtmlIsPlainText) {
    // 2000 nested bold tags make the HTML unreadable, so the markup itself comes back as text at
    // the preferred size.
    QString deep;
    for (int i = 0; i < 2000; ++i)
        deep += QStringLiteral("<b>");
    const StyledText t = AppleNotesHtml::attributed(deep + QStringLiteral("x"), 15);
    EXPECT_EQ(t.string(), deep + QStringLiteral("x"));
    EXPECT_EQ(t.attributesAt(0).font->pointSize(), 15);
}

} // namespace
