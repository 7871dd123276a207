/*
 * Checks AudioConverter, which turns interleaved sample bytes of a given rate, channel count and
 * sample format into 16 kHz mono 16-bit samples. Tests push bytes through convert in pieces and
 * then call finish for what it still holds back. Each result is compared with the input, with
 * exact expected samples, or with the tone level that middleRms measures. The same bytes converted
 * in one piece and in odd-sized pieces must give identical output, so the converter carries
 * partial frames and filter state from one call to the next.
 */
#include "speech/AudioConverter.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace nimbral {
namespace {

QAudioFormat format(int rate, int channels, QAudioFormat::SampleFormat sampleFormat = QAudioFormat::Int16) {
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sampleFormat);
    return f;
}

// Interleaved 16-bit frames of a sine of `hz` on every channel.
QByteArray sine(int rate, int channels, double hz, double seconds, double amplitude = 10000) {
    QByteArray bytes;
    // Truncates: 0.5 s at 16000 Hz gives 8000 frames, each of 2 * channels bytes.
    const int frames = int(rate * seconds);
    for (int i = 0; i < frames; ++i) {
        const auto v = int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
        for (int c = 0; c < channels; ++c)
            bytes.append(reinterpret_cast<const char*>(&v), 2);
    }
    return bytes;
}

std::vector<int16_t> convertAll(AudioConverter& converter, const QByteArray& bytes, qsizetype piece) {
    std::vector<int16_t> out;
    // The last piece is shortened to what is left, and finish is called once after all pieces so
    // that samples the converter held back are not lost.
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        const std::vector<int16_t> part =
            converter.convert(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        out.insert(out.end(), part.begin(), part.end());
    }
    const std::vector<int16_t> tail = converter.finish();
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// Root mean square over the middle, away from the filter's run-in at both ends.
double middleRms(const std::vector<int16_t>& samples) {
    double sum = 0;
    // Only the middle half is measured: for 16000 samples, indices 4000 to 11999.
    const size_t from = samples.size() / 4, to = samples.size() * 3 / 4;
    for (size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from));
}

TEST(AudioConverter, sixteenKilohertzMonoPassesThroughUnchangedInAnyPieces) {
    // 8000 frames make 16000 bytes and the four extra bytes make 16004, so the 333-byte pieces end
    // on odd bytes and split samples between calls; the output must still equal the input byte for
    // byte.
    const QByteArray bytes = sine(16000, 1, 440, 0.5) + QByteArray::fromHex("0080ff7f");
    AudioConverter converter(format(16000, 1));
    const std::vector<int16_t> out = convertAll(converter, bytes, 333);
    ASSERT_EQ(out.size(), size_t(bytes.size() / 2));
    EXPECT_EQ(0, std::memcmp(out.data(), bytes.constData(), size_t(bytes.size())));
}

TEST(AudioConverter, stereoIsAveraged) {
    const std::vector<int16_t> frames{100, 300, -32768, -32768, 32767, 32767, 7, 8};
    AudioConverter converter(format(16000, 2));
    const std::vector<int16_t> out = converter.convert(
        QByteArrayView(reinterpret_cast<const char*>(frames.data()), qsizetype(frames.size() * 2)));
    // Each pair is averaged: 100 and 300 give 200, the extremes stay at the extremes without
    // overflowing, and 7 and 8 give 8, so the half of 7.5 is rounded up.
    EXPECT_EQ(out, (std::vector<int16_t>{200, -32768, 32767, 8}));
}

struct RateCase {
    int rate;
    int channels;
    double hz;
    // Expected level of the tone after conversion, as a share of its level before.
    double minGain;
    double maxGain;
};

class Resampling : public testing::TestWithParam<RateCase> {};

TEST_P(Resampling, keepsSpeechBandAndRemovesWhatWouldFoldBack) {
    const RateCase& c = GetParam();
    const double seconds = 1.0;
    AudioConverter whole(format(c.rate, c.channels));
    const QByteArray bytes = sine(c.rate, c.channels, c.hz, seconds);
    const std::vector<int16_t> out = convertAll(whole, bytes, bytes.size());
    // One second of input at any rate yields about 16000 output samples, give or take two.
    EXPECT_NEAR(double(out.size()), 16000 * seconds, 2);
    // A sine of amplitude 10000 has an RMS of 10000 / √2, about 7071, so gain is the share of the
    // tone's level that survives conversion.
    const double gain = middleRms(out) / (10000 / std::sqrt(2.0));
    EXPECT_GE(gain, c.minGain);
    EXPECT_LE(gain, c.maxGain);
    // Pieces of odd sizes, frames split between them, give the same samples.
    AudioConverter pieces(format(c.rate, c.channels));
    // 1001 bytes is a multiple of neither 2 nor 4, so frames straddle the piece boundaries.
    EXPECT_EQ(convertAll(pieces, bytes, 1001), out);
}

INSTANTIATE_TEST_SUITE_P(
    AudioConverter, Resampling,
    testing::Values(RateCase{44100, 2, 1000, 0.98, 1.02}, RateCase{48000, 1, 3000, 0.98, 1.02},
                    RateCase{8000, 1, 1000, 0.98, 1.02}, RateCase{22050, 1, 6000, 0.97, 1.03},
                    // Above the output's 8 kHz these would come back as false tones.
                    RateCase{44100, 2, 12000, 0, 0.01}, RateCase{48000, 1, 9500, 0, 0.02}));

TEST(AudioConverter, floatAndThirtyTwoBitSamplesAreScaled) {
    const std::vector<float> floats{0.5f, -1.0f};
    AudioConverter fromFloat(format(16000, 1, QAudioFormat::Float));
    EXPECT_EQ(fromFloat.convert(QByteArrayView(reinterpret_cast<const char*>(floats.data()), 8)),
              (std::vector<int16_t>{16384, -32768}));
    const std::vector<int32_t> ints{1 << 30, std::numeric_limits<int32_t>::min()};
    AudioConverter fromInt(format(16000, 1, QAudioFormat::Int32));
    EXPECT_EQ(fromInt.convert(QByteArrayView(reinterpret_cast<const char*>(ints.data()), 8)),
              (std::vector<int16_t>{16384, -32768}));
}

} // namespace
} // namespace nimbral
