/*
 * Checks, from a table of single lines, which marker ListContinuation::of gives for the next list
 * item and how long the given line's marker is, and that lines without a marker give none.
 */
#include "editor/ListContinuation.h"

#include <gtest/gtest.h>

using namespace nimbral;

TEST(ListContinuation, nextMarkerOfEachKindOfLine) {
    struct Case {
        QString line;
        std::optional<ListContinuation> expected;
    };
    // The number is the length of the marker already on the line: "12. " is 4, and twenty nines
    // plus ". " is 22. A number that large restarts at "1. ". Arrow and exclamation lines continue
    // with a bullet, a ticked box continues with an empty one, and a marker without its space does
    // not count.
    const std::vector<Case> cases = {
        {QStringLiteral("• milk"), ListContinuation{QStringLiteral("• "), 2}},
        {QStringLiteral("∘ sub"), ListContinuation{QStringLiteral("∘ "), 2}},
        {QStringLiteral("‣ deeper"), ListContinuation{QStringLiteral("‣ "), 2}},
        {QStringLiteral("→ call"), ListContinuation{QStringLiteral("• "), 2}},
        {QStringLiteral("! risk"), ListContinuation{QStringLiteral("• "), 2}},
        {QStringLiteral("☑ done"), ListContinuation{QStringLiteral("☐ "), 2}},
        {QStringLiteral("☐ "), ListContinuation{QStringLiteral("☐ "), 2}},
        {QStringLiteral("3. three"), ListContinuation{QStringLiteral("4. "), 3}},
        {QStringLiteral("12. twelve"), ListContinuation{QStringLiteral("13. "), 4}},
        {QStringLiteral("99999999999999999999. big"), ListContinuation{QStringLiteral("1. "), 22}},
        {QStringLiteral("•milk"), std::nullopt},
        {QStringLiteral("3 three"), std::nullopt},
        {QStringLiteral("plain"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListContinuation::of(c.line), c.expected) << c.line.toStdString();
}
