#pragma once

#include "speech/SpeechSynthesizer.h"

#include <QBuffer>
#include <QThreadPool>

class QAudioSink;

namespace nimbral {

struct SynthesizedSpeech;

// Reads aloud with flite's voice through Qt's default audio output, for desktops where
// speech-dispatcher does not answer. The whole utterance is synthesized on a worker thread and then
// played from memory, so a busy sound server can slow it down but never break it off.
class FliteSynthesizer : public SpeechSynthesizer {
    Q_OBJECT

public:
    explicit FliteSynthesizer(QObject* parent = nullptr);
    ~FliteSynthesizer() override;

    void speak(const QString& text, double rate) override;
    void stop() override;
    bool isSpeaking() const override { return m_speaking; }

private:
    void play(const SynthesizedSpeech& speech);
    void end();

    QThreadPool m_synthesis;
    // Tells the current utterance from those stopped while they were still being synthesized.
    quint64 m_utterance = 0;
    bool m_speaking = false;
    QBuffer m_audio;
    QAudioSink* m_sink = nullptr;
};

} // namespace nimbral
