/*
 * Tests SpeechCenter against fake synthesizer and recognizer objects, each case on a fresh
 * Service. Table-driven cases cover reading aloud and dictation, and single tests cover the live
 * transcript signals, a handler that starts the next dictation, and the error message. A test
 * drives the fakes directly, feeding results, audio endings, break-offs and start failures, and
 * then reads what they recorded: utterances, stops and starts. Every expectation is checked right
 * after the calls, with no waiting.
 */
#include "speech/SpeechCenter.h"

#include "FakeSpeech.h"
#include "base/SystemLog.h"
#include "speech/SpeechTexts.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

using test::FakeRecognizer;
using test::FakeSynthesizer;
using Spoken = FakeSynthesizer::Spoken;

// The center owns both fakes, and the raw pointers kept here let a test drive and inspect them.
// They stay valid only as long as center lives.
struct Service {
    Service() {
        auto s = std::make_unique<FakeSynthesizer>();
        auto r = std::make_unique<FakeRecognizer>();
        synth = s.get();
        recognizer = r.get();
        center = std::make_unique<SpeechCenter>(std::move(s), std::move(r));
    }
    FakeSynthesizer* synth;
    FakeRecognizer* recognizer;
    std::unique_ptr<SpeechCenter> center;
};

// One reading-aloud case: the steps to run, the texts and rates the synthesizer should have
// received, how often it was stopped, and whether the center should still report speaking.
struct ReadAloudCase {
    const char* name;
    std::function<void(Service&)> steps;
    QList<Spoken> spoken;
    int stops;
    bool isSpeaking;
};

class ReadAloud : public testing::TestWithParam<ReadAloudCase> {};

// The spy is attached before the steps, so it records every isSpeakingChanged emitted during them.
TEST_P(ReadAloud, speaksStopsAndPublishes) {
    Service service;
    QSignalSpy changes(service.center.get(), &SpeechCenter::isSpeakingChanged);
    GetParam().steps(service);
    EXPECT_EQ(service.synth->spoken, GetParam().spoken);
    EXPECT_EQ(service.synth->stops, GetParam().stops);
    EXPECT_EQ(service.center->isSpeaking(), GetParam().isSpeaking);
    // Every published change is a real change.
    for (qsizetype i = 1; i < changes.size(); ++i)
        EXPECT_NE(changes[i][0], changes[i - 1][0]);
}

// The last lambda names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    SpeechCenter, ReadAloud,
    testing::ValuesIn(std::vector<ReadAloudCase>{
        {"trimmedTextAtTheGivenRate",
         [](Service& s) { s.center->speak(QStringLiteral("  Plan.\n To Do \n"), 0.3); },
         {{QStringLiteral("Plan.\n To Do"), 0.3}},
         0,
         true},
        {"whiteSpaceOnlyIsNotSpoken",
         [](Service& s) { s.center->speak(QStringLiteral(" \n\t \n"), 0.5); },
         {},
         0,
         false},
        {"speakingWhileSpeakingCutsOffTheFirst",
         [](Service& s) {
             // A second speak while speaking stops the first utterance once and then sends the
             // second, so both utterances and one stop are expected.
             s.center->speak(QStringLiteral("one"), 0.5);
             s.center->speak(QStringLiteral("two"), 0.7);
         },
         {{QStringLiteral("one"), 0.5}, {QStringLiteral("two"), 0.7}},
         1,
         true},
        {"emptyTextWhileSpeakingStillStops",
         [](Service& s) {
             // A blank second text is not sent, yet it still stops the running utterance and
             // speaking ends.
             s.center->speak(QStringLiteral("one"), 0.5);
             s.center->speak(QStringLiteral("  "), 0.5);
         },
         {{QStringLiteral("one"), 0.5}},
         1,
         false},
        {"utteranceEndingClearsSpeaking",
         [](Service& s) {
             s.center->speak(QStringLiteral("one"), 0.5);
             // When the synthesizer itself ends the utterance, speaking is cleared without a stop
             // being counted.
             s.synth->endUtterance();
         },
         {{QStringLiteral("one"), 0.5}},
         0,
         false},
        {"stopSpeaking",
         [](Service& s) {
             s.center->speak(QStringLiteral("one"), 0.5);
             // stopSpeaking during speech counts one stop; the next case expects none when nothing
             // is playing.
             s.center->stopSpeaking();
         },
         {{QStringLiteral("one"), 0.5}},
         1,
         false},
        {"stopWhileSilentTouchesNothing", [](Service& s) { s.center->stopSpeaking(); }, {}, 0, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// What one dictation hands over, and the state it leaves.
struct DictationCase {
    const char* name;
    // The steps receive the recording handler, so a case can start a dictation with it.
    std::function<void(Service&, const SpeechCenter::FinishHandler&)> steps;
    // Texts the handler received, in order; an empty list means it never ran.
    QStringList delivered;
    // The error message the center should hold afterwards, or none.
    std::optional<QString> errorMessage;
    // How many times the recognizer was started.
    int starts;
};

class Dictation : public testing::TestWithParam<DictationCase> {};

// However a dictation ended, the center must be left not listening, with the recognizer stopped
// and the live transcript empty.
TEST_P(Dictation, deliversOnceAndEndsIdle) {
    Service service;
    QStringList delivered;
    const SpeechCenter::FinishHandler handler = [&](const QString& text) { delivered.append(text); };
    QStringList logged;
    // A collecting handler replaces SystemLog's during the steps and is reset to an empty one
    // afterwards.
    SystemLog::setHandler([&](const QString& line) { logged.append(line); });
    GetParam().steps(service, handler);
    SystemLog::setHandler({});

    EXPECT_EQ(delivered, GetParam().delivered);
    EXPECT_EQ(service.center->errorMessage(), GetParam().errorMessage);
    EXPECT_EQ(service.recognizer->starts, GetParam().starts);
    EXPECT_FALSE(service.center->isListening());
    EXPECT_FALSE(service.recognizer->running);
    EXPECT_EQ(service.center->liveTranscript(), QString());
    // Results that arrive after the end change nothing.
    service.recognizer->hear(QStringLiteral("late words"), true);
    // Audio ending after the dictation is over must not deliver a second time either.
    service.recognizer->endAudio();
    EXPECT_EQ(delivered, GetParam().delivered);
    EXPECT_EQ(service.center->liveTranscript(), QString());
}

INSTANTIATE_TEST_SUITE_P(SpeechCenter, Dictation,
                         testing::ValuesIn(std::vector<DictationCase>{
                             {"finalResultDeliversItsText",
                              [](Service& s, const auto& handler) {
                                  // A non-final result only updates the transcript; the final one
                                  // delivers its text and ends the dictation.
                                  s.center->toggleListening(handler);
                                  s.recognizer->hear(QStringLiteral("buy"), false);
                                  s.recognizer->hear(QStringLiteral("buy milk"), true);
                              },
                              {QStringLiteral("buy milk")},
                              std::nullopt,
                              1},
                             {"toggleWhileListeningFinishesWithTheTranscriptSoFar",
                              [](Service& s, const auto& handler) {
                                  s.center->toggleListening(handler);
                                  s.recognizer->hear(QStringLiteral("buy milk"), false);
                                  // A toggle while listening ends the running dictation with the
                                  // first handler instead of starting one, so the second handler
                                  // must never run.
                                  s.center->toggleListening(
                                      [](const QString&) { ADD_FAILURE() << "the second handler was used"; });
                              },
                              {QStringLiteral("buy milk")},
                              std::nullopt,
                              1},
                             {"doneThenFinalResultDeliversOnce",
                              [](Service& s, const auto& handler) {
                                  s.center->toggleListening(handler);
                                  s.recognizer->hear(QStringLiteral("buy"), false);
                                  // finish delivers the transcript so far, "buy"; the final result
                                  // and the second finish that follow are ignored.
                                  s.center->finish();
                                  s.recognizer->hear(QStringLiteral("buy milk"), true);
                                  s.center->finish();
                              },
                              {QStringLiteral("buy")},
                              std::nullopt,
                              1},
                             {"errorMidDictationDeliversWhatWasHeard",
                              [](Service& s, const auto& handler) {
                                  s.center->toggleListening(handler);
                                  s.recognizer->hear(QStringLiteral("call"), false);
                                  // A break-off after something was heard delivers that text and
                                  // leaves no error message.
                                  s.recognizer->breakOff();
                              },
                              {QStringLiteral("call")},
                              std::nullopt,
                              1},
                             {"audioEndingWithNothingHeardDeliversEmptyText",
                              [](Service& s, const auto& handler) {
                                  s.center->toggleListening(handler);
                                  // Audio ending with nothing heard still calls the handler once,
                                  // with an empty string.
                                  s.recognizer->endAudio();
                              },
                              {QString()},
                              std::nullopt,
                              1},
                             {"noModel",
                              [](Service& s, const auto& handler) {
                                  // With recognition unavailable the recognizer is never started
                                  // and the handler is never called; only the error message is
                                  // set.
                                  s.recognizer->available = false;
                                  s.center->toggleListening(handler);
                              },
                              {},
                              SpeechTexts::recognitionUnavailable(),
                              0},
                             {"noMicrophone",
                              [](Service& s, const auto& handler) {
                                  // The start failure's text becomes the center's error message
                                  // unchanged, and a failed start counts as no start.
                                  s.recognizer->startFailure = SpeechTexts::noMicrophone();
                                  s.center->toggleListening(handler);
                              },
                              {},
                              SpeechTexts::noMicrophone(),
                              0},
                             {"aSecondDictationDeliversItsOwnText",
                              [](Service& s, const auto& handler) {
                                  s.center->toggleListening(handler);
                                  s.recognizer->hear(QStringLiteral("one"), true);
                                  // The first final result ended that dictation, so this toggle
                                  // starts a new one: two starts and two deliveries, in order.
                                  s.center->toggleListening(handler);
                                  s.recognizer->hear(QStringLiteral("two"), true);
                              },
                              {QStringLiteral("one"), QStringLiteral("two")},
                              std::nullopt,
                              2},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The transcript signal carries each partial and final text, then an empty string when dictation
// ends, while the listening signal fires exactly twice, first true and then false.
TEST(SpeechCenter, publishesTheLiveTranscriptAndListening) {
    Service service;
    QSignalSpy transcripts(service.center.get(), &SpeechCenter::liveTranscriptChanged);
    QSignalSpy listening(service.center.get(), &SpeechCenter::isListeningChanged);
    service.center->toggleListening([](const QString&) {});
    service.recognizer->hear(QStringLiteral("go"), false);
    service.recognizer->hear(QStringLiteral("go forward"), false);
    EXPECT_EQ(service.center->liveTranscript(), QStringLiteral("go forward"));
    service.recognizer->hear(QStringLiteral("go forward ten meters"), true);
    QStringList seen;
    for (const QList<QVariant>& change : transcripts)
        seen.append(change[0].toString());
    EXPECT_EQ(seen, (QStringList{"go", "go forward", "go forward ten meters", ""}));
    ASSERT_EQ(listening.size(), 2);
    EXPECT_TRUE(listening[0][0].toBool());
    EXPECT_FALSE(listening[1][0].toBool());
}

// A dictation started inside the first handler survives the end of the first one: the center is
// still listening afterwards, and the next final result goes to the second handler.
TEST(SpeechCenter, aHandlerThatStartsTheNextDictationKeepsIt) {
    Service service;
    QStringList delivered;
    std::function<void(const QString&)> second = [&](const QString& text) {
        delivered.append("second " + text);
    };
    service.center->toggleListening([&](const QString& text) {
        delivered.append("first " + text);
        service.center->toggleListening(second);
    });
    service.recognizer->hear(QStringLiteral("one"), true);
    EXPECT_TRUE(service.center->isListening());
    service.recognizer->hear(QStringLiteral("two"), true);
    EXPECT_EQ(delivered, (QStringList{"first one", "second two"}));
}

TEST(SpeechCenter, errorMessageIsClearedByTheAlert) {
    Service service;
    QSignalSpy errors(service.center.get(), &SpeechCenter::errorMessageChanged);
    // The expected message shows that the detail is appended unchanged after the microphoneFailed
    // text.
    service.recognizer->startFailure = SpeechTexts::microphoneFailed() + QStringLiteral("busy");
    service.center->toggleListening([](const QString&) {});
    EXPECT_EQ(service.center->errorMessage(), QStringLiteral("Couldn't start the microphone: busy"));
    service.center->clearErrorMessage();
    EXPECT_EQ(service.center->errorMessage(), std::nullopt);
    // Two signals are expected, one when the failure sets the message and one when clearing it.
    EXPECT_EQ(errors.size(), 2);
}

} // namespace
} // namespace nimbral
