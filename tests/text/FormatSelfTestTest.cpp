/*
 * Runs the built-in format self-test groups one by one. A thrown SelfTestFailure becomes a gtest
 * failure naming the group, the check, and the expected and actual values, and the remaining
 * groups still run.
 */
#include "base/SelfTestCheck.h"
#include "import/FormatSelfTestGroups.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The built-in self-test groups of the text engine pass with the real code.
TEST(FormatSelfTestGroups, pass) {
    using namespace nimbral;
    const std::pair<const char*, std::function<void()>> groups[] = {
        {"2", FormatSelfTestGroups::appleNotesHtml},
        {"3", FormatSelfTestGroups::pastedRichText},
        {"6", FormatSelfTestGroups::autoFormatExamples},
        {"10", FormatSelfTestGroups::codeFormatExamples},
    };
    for (const auto& [number, run] : groups) {
        try {
            run();
        } catch (const SelfTestFailure& f) {
            ADD_FAILURE() << "group " << number << ", " << f.check.toStdString() << ": expected "
                          << f.expected.toStdString() << ", got " << f.actual.toStdString();
        }
    }
}

} // namespace
