#pragma once

#include <QAudioFormat>
#include <QByteArrayView>
#include <cstdint>
#include <vector>

namespace nimbral {

// Turns captured audio of any rate, channel count and sample format into the 16 kHz mono 16-bit
// samples the recogniser reads: channels are averaged, then a windowed-sinc filter resamples. 16 kHz
// 16-bit mono passes through unchanged. Keeps what it needs between calls, so a stream can
// arrive in pieces of any size.
class AudioConverter {
public:
    static constexpr int outputRate = 16000;

    explicit AudioConverter(const QAudioFormat& input);

    // Converts the next piece of the stream; a frame split between pieces is kept for the next call.
    std::vector<int16_t> convert(QByteArrayView bytes);
    // The samples still held back by the filter at the end of the stream.
    std::vector<int16_t> finish();

private:
    void appendMono(QByteArrayView frames);
    void resample(std::vector<int16_t>& out, double end);
    float coefficient(double distance) const;

    QAudioFormat m_input;
    int m_bytesPerFrame;
    QByteArray m_partialFrame;
    bool m_sameRate;
    // Resampling state: input samples from absolute index m_base on, and the input position of the
    // next output sample.
    double m_step;
    double m_scale;
    int m_halfWidth;
    std::vector<float> m_history;
    int64_t m_base = 0;
    double m_next = 0;
    std::vector<float> m_table;
};

} // namespace nimbral
