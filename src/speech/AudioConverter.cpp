#include "speech/AudioConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace nimbral {
namespace {

// Zero crossings of the filter on each side, and table steps between two crossings.
constexpr int zeroCrossings = 16;
constexpr int tableSteps = 512;
// Passband edge as a share of the lower of the two Nyquist frequencies, leaving room for the slope.
constexpr double passband = 0.92;

float sampleAt(const char* data, QAudioFormat::SampleFormat format) {
    switch (format) {
    case QAudioFormat::UInt8:
        return (float(uint8_t(*data)) - 128.0f) * 256.0f;
    case QAudioFormat::Int16: {
        int16_t v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case QAudioFormat::Int32: {
        int32_t v;
        std::memcpy(&v, data, sizeof v);
        return float(v) / 65536.0f;
    }
    case QAudioFormat::Float: {
        float v;
        std::memcpy(&v, data, sizeof v);
        return v * 32768.0f;
    }
    default:
        return 0;
    }
}

int16_t toInt16(double v) {
    return int16_t(std::clamp(std::lround(v), -32768L, 32767L));
}

} // namespace

AudioConverter::AudioConverter(const QAudioFormat& input)
    : m_input(input)
    , m_bytesPerFrame(std::max(1, input.bytesPerFrame()))
    , m_sameRate(input.sampleRate() == outputRate)
    , m_step(double(input.sampleRate()) / outputRate)
    , m_scale(std::min(1.0, double(outputRate) / input.sampleRate()))
    , m_halfWidth(int(std::ceil(zeroCrossings / m_scale))) {
    // The filter's taps as a function of the distance in input samples, scaled so that downsampling
    // cuts at the output's Nyquist frequency.
    m_table.resize(zeroCrossings * tableSteps + 2);
    for (size_t i = 0; i < m_table.size(); ++i) {
        const double u = double(i) / tableSteps; // in zero crossings
        const double x = std::numbers::pi * passband * u;
        const double sinc = u == 0 ? 1.0 : std::sin(x) / x;
        const double w =
            u >= zeroCrossings ? 0.0 : 0.5 + 0.5 * std::cos(std::numbers::pi * u / zeroCrossings);
        m_table[i] = float(passband * sinc * w);
    }
}

float AudioConverter::coefficient(double distance) const {
    const double position = std::abs(distance) * m_scale * tableSteps;
    const auto index = size_t(position);
    if (index + 1 >= m_table.size()) return 0;
    const double frac = position - double(index);
    return float(m_table[index] + (m_table[index + 1] - m_table[index]) * frac);
}

std::vector<int16_t> AudioConverter::convert(QByteArrayView bytes) {
    QByteArray frames = m_partialFrame + bytes.toByteArray();
    const qsizetype whole = frames.size() - frames.size() % m_bytesPerFrame;
    m_partialFrame = frames.mid(whole);
    frames.truncate(whole);
    appendMono(frames);
    std::vector<int16_t> out;
    if (m_sameRate) {
        out.reserve(m_history.size());
        for (float v : m_history)
            out.push_back(toInt16(v));
        m_history.clear();
        return out;
    }
    resample(out, std::numeric_limits<double>::infinity());
    return out;
}

std::vector<int16_t> AudioConverter::finish() {
    std::vector<int16_t> out;
    if (m_sameRate) return out;
    const auto end = double(m_base + int64_t(m_history.size()));
    m_history.resize(m_history.size() + size_t(m_halfWidth) + 1, 0.0f);
    resample(out, end);
    return out;
}

void AudioConverter::appendMono(QByteArrayView frames) {
    const int channels = std::max(1, m_input.channelCount());
    const int bytesPerSample = m_input.bytesPerSample();
    for (qsizetype at = 0; at + m_bytesPerFrame <= frames.size(); at += m_bytesPerFrame) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += sampleAt(frames.data() + at + c * bytesPerSample, m_input.sampleFormat());
        m_history.push_back(sum / float(channels));
    }
}

// Makes output samples while their position is before `end` (an absolute input index) and every
// input sample their filter reaches is at hand.
void AudioConverter::resample(std::vector<int16_t>& out, double end) {
    const int64_t available = m_base + int64_t(m_history.size());
    while (m_next < end) {
        const auto centre = int64_t(std::floor(m_next));
        if (centre + m_halfWidth >= available) break;
        double sum = 0;
        for (int64_t k = std::max(m_base, centre - m_halfWidth + 1); k <= centre + m_halfWidth; ++k)
            sum += m_history[size_t(k - m_base)] * coefficient(m_next - double(k));
        out.push_back(toInt16(sum * m_scale));
        m_next += m_step;
    }
    // Drop input no later output can reach.
    const int64_t keepFrom = std::max(m_base, int64_t(std::floor(m_next)) - m_halfWidth);
    m_history.erase(m_history.begin(), m_history.begin() + (keepFrom - m_base));
    m_base = keepFrom;
}

} // namespace nimbral
