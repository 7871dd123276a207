/*
 * Runs the text self-test groups under gtest and turns a thrown SelfTestFailure into a test
 * failure naming the check, the expected value and the actual value.
 */
#include "base/SelfTestCheck.h"
#include "text/TextSelfTestGroups.h"

#include <gtest/gtest.h>

using namespace nimbral;

namespace {
void run(void (*group)()) {
    try {
        group();
    } catch (const SelfTestFailure& failure) {
        ADD_FAILURE() << failure.check.toStdString() << ": expected " << failure.expected.toStdString()
                      << ", got " << failure.actual.toStdString();
    }
}
} // namespace

TEST(TextSelfTestGroups, pass) {
    run(TextSelfTestGroups::storedFormRoundTrip);
    run(TextSelfTestGroups::commentColouring);
}
