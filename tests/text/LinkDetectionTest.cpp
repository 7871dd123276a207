#include "text/LinkDetection.h"

#include "MarkedText.h"

#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// The text before the typed break; the link is looked for in the word that ends there.
TEST(LinkDetection, wordBeforeTheBreakBecomesALink) {
    struct Case {
        const char* text;
        std::optional<LinkDetection::Link> expected;
    };
    using L = LinkDetection::Link;
    // In "at www…", the range {3, 15} starts after "at " and stops before the final period.
    const Case cases[] = {
        {"see https://example.org/a?b=1", L{{4, 25}, QStringLiteral("https://example.org/a?b=1")}},
        {"HTTP://Example.org", L{{0, 18}, QStringLiteral("HTTP://Example.org")}},
        {"ftp://files.example.org", L{{0, 23}, QStringLiteral("ftp://files.example.org")}},
        {"at www.example.org.", L{{3, 15}, QStringLiteral("http://www.example.org")}},
        {"(www.example.org/x)", std::nullopt}, // the word starts with "("
        {"x https://en.example.org/Foo_(bar)",
         L{{2, 32}, QStringLiteral("https://en.example.org/Foo_(bar)")}},
        {"mail me@example.com,", L{{5, 14}, QStringLiteral("mailto:me@example.com")}},
        {"line one\nwww.a.io", L{{9, 8}, QStringLiteral("http://www.a.io")}},
        {"https://", std::nullopt},
        {"www.example", std::nullopt},
        {"me@localhost", std::nullopt},
        {"example.org", std::nullopt},
        {"plain words", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const StyledText text = bodyText(QString::fromUtf8(c.text));
        EXPECT_EQ(LinkDetection::linkEndingAt(text, text.length()), c.expected) << c.text;
    }
}

// A word in mono text, even after body text, gives no link. An existing link on any part of the
// word does the same.
TEST(LinkDetection, nothingInCodeOrInAnExistingLink) {
    EXPECT_FALSE(LinkDetection::linkEndingAt(monoText(QStringLiteral("https://example.org")), 19));
    StyledText mixed = bodyText(QStringLiteral("go ")) + monoText(QStringLiteral("www.example.org"));
    EXPECT_FALSE(LinkDetection::linkEndingAt(mixed, mixed.length()));
    StyledText linked = bodyText(QStringLiteral("https://example.org"));
    linked.addAttribute(AttributeKey::link, QStringLiteral("https://other.org"), {0, 5});
    EXPECT_FALSE(LinkDetection::linkEndingAt(linked, linked.length()));
    // Only the word that ends at the given position counts.
    const StyledText later = bodyText(QStringLiteral("https://example.org and more"));
    // The URL ends at 19, not at the end of the text, so only position 19 finds it.
    EXPECT_FALSE(LinkDetection::linkEndingAt(later, later.length()));
    EXPECT_TRUE(LinkDetection::linkEndingAt(later, 19));
}

} // namespace
