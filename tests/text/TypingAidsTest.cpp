/*
 * A table-driven check of which TypingAids function handles each key. Return goes to newline and
 * any other key goes to typed. Each case gives a marked input text, the key, whether typing uses
 * the mono (code) attributes, and the expected result, which is compared with what outcome renders
 * from the returned change.
 */
#include "text/TypingAids.h"

#include "MarkedText.h"

#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

TEST(TypingAids, routesEachKeyToItsAid) {
    struct Case {
        const char* name;
        StyledText input;
        const char* key; // "\n" is Return
        bool inCode;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"backtick", bodyText(u(u"a `b\u2038")), "`", false, u"a b\u2038"},
        {"fence", bodyText(u(u"``\u2038")), "`", false, u"\u2038"},
        {"closer in code", monoText(u(u"\t\t\u2038")), "}", true, u"\t}\u2038"},
        {"closer outside code", bodyText(u(u"\t\t\u2038")), "}", false, u"no change"},
        {"space after a dash", bodyText(u(u"-\u2038")), " ", false, u"\u2022 \u2038"},
        {"tab in code", monoText(u(u"\tx\n\t\u2038")), "\t", true, u"no change"},
        {"a letter", bodyText(u(u"-\u2038")), "a", false, u"no change"},
        {"with a selection", bodyText(u(u"\u00ab``\u00bb")), "`", false, u"no change"},
        {"return in code", monoText(u(u"\u2022 a {\u2038")), "\n", true, u"\u2022 a {\n\t\u2038"},
        {"return in a list", bodyText(u(u"\u2022 a\u2038")), "\n", false, u"\u2022 a\n\u2022 \u2038"},
        {"return in prose", bodyText(u(u"a\u2038")), "\n", false, u"no change"},
        {"return over a selection", bodyText(u(u"\u2022 \u00aba\u00bb")), "\n", false, u"no change"},
    };
    for (const Case& c : cases) {
        const Marked in = unmark(c.input);
        const Attributes typing = c.inCode ? mono() : body();
        const QString key = QString::fromLatin1(c.key);
        // Dispatch is on the key alone: only "\n" reaches newline, and every other key, the tab
        // included, goes to typed.
        const std::optional<TextChange> change =
            key == QStringLiteral("\n") ? TypingAids::newline(in.text, in.selection, typing)
                                        : TypingAids::typed(in.text, in.selection, key, typing, 17);
        EXPECT_EQ(outcome(in, change), u(c.expected)) << c.name;
    }
}
