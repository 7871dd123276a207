#pragma once

#include "speech/AudioCapture.h"

#include <QAudioSource>
#include <memory>

namespace nimbral {

// The default input device. Asks for 16 kHz mono 16-bit samples and takes the device's own format
// when it offers no such thing.
class MicrophoneCapture : public AudioCapture {
    Q_OBJECT

public:
    using AudioCapture::AudioCapture;
    ~MicrophoneCapture() override;

    std::optional<QString> start() override;
    void stop() override;
    QAudioFormat format() const override { return m_format; }

    // A sentence for Qt's audio error.
    static QString describe(QAudio::Error error);

private:
    QAudioFormat m_format;
    std::unique_ptr<QAudioSource> m_source;
};

} // namespace nimbral
