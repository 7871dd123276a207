/*
 * Checks that FliteVoice::synthesize produces audible 16-bit samples and that the reading speed
 * scales their length, with 0.5 as the unstretched pace.
 */
#include "speech/FliteVoice.h"

#include <gtest/gtest.h>

namespace nimbral {
namespace {

qsizetype loudSamples(const SynthesizedSpeech& speech) {
    const auto* samples = reinterpret_cast<const qint16*>(speech.samples.constData());
    // Samples above 500 in magnitude count as sound; the byte count is halved because each sample
    // takes two bytes.
    return std::count_if(samples, samples + speech.samples.size() / 2,
                         [](qint16 sample) { return std::abs(sample) > 500; });
}

TEST(FliteVoice, speaksSlowerAndFasterByTheReadingSpeed) {
    const QString text = QStringLiteral("It is a truth universally acknowledged.");
    const SynthesizedSpeech slow = FliteVoice::synthesize(text, 0.3);
    const SynthesizedSpeech normal = FliteVoice::synthesize(text, 0.5);
    const SynthesizedSpeech fast = FliteVoice::synthesize(text, 0.7);
    ASSERT_GT(normal.sampleRate, 0);
    // Over a second of sound at the normal pace.
    EXPECT_GT(loudSamples(normal), normal.sampleRate);
    // Speed 0.3 must give more than 1.2 times the samples of speed 0.5, and speed 0.7 fewer than
    // 0.9 times.
    EXPECT_GT(slow.samples.size(), normal.samples.size() * 12 / 10);
    EXPECT_LT(fast.samples.size(), normal.samples.size() * 9 / 10);
    EXPECT_DOUBLE_EQ(FliteVoice::durationStretch(0.5), 1.0);
}

TEST(FliteVoice, aShortCommandIsSpokenWhole) {
    const SynthesizedSpeech speech = FliteVoice::synthesize(QStringLiteral("Go forward."), 0.7);
    // At least a quarter of a second of sound.
    EXPECT_GT(loudSamples(speech), speech.sampleRate / 4);
}

} // namespace
} // namespace nimbral
