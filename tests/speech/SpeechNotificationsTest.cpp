/*
 * Checks that posting a known notification name returns true and emits its own signal once per
 * post, even when repeated, while an unknown name returns false and emits neither signal.
 */
#include "speech/SpeechNotifications.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

TEST(SpeechNotifications, postsByName) {
    SpeechNotifications& notifications = SpeechNotifications::shared();
    QSignalSpy speak(&notifications, &SpeechNotifications::nimbralSpeak);
    QSignalSpy dictate(&notifications, &SpeechNotifications::nimbralDictate);
    EXPECT_TRUE(notifications.post(QStringLiteral("Nimbral.speak")));
    EXPECT_TRUE(notifications.post(QStringLiteral("Nimbral.dictate")));
    EXPECT_TRUE(notifications.post(QStringLiteral("Nimbral.dictate")));
    EXPECT_FALSE(notifications.post(QStringLiteral("Nimbral.other")));
    EXPECT_EQ(speak.size(), 1);
    EXPECT_EQ(dictate.size(), 2);
}

} // namespace
} // namespace nimbral
