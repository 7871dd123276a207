/*
 * speak raises an utterance counter and queues synthesis on a one-thread pool. The result is
 * posted back and played only if the counter still matches, so stop or a newer speak throws it
 * away. Playback feeds the samples from a QBuffer to a new QAudioSink. finished is emitted once,
 * through end, when the sink goes idle, fails with anything but an underrun, or flite returns no
 * samples.
 */
#include "speech/FliteSynthesizer.h"

#include "base/SystemLog.h"
#include "speech/FliteVoice.h"

#include <QAudioSink>
#include <QMediaDevices>

namespace nimbral {

FliteSynthesizer::FliteSynthesizer(QObject* parent)
    : SpeechSynthesizer(parent) {
    // One thread runs the texts one at a time in order, and clear() in stop can drop those still
    // waiting.
    m_synthesis.setMaxThreadCount(1);
}

FliteSynthesizer::~FliteSynthesizer() {
    stop();
    // A synthesis under way posts its result to this object; it must finish before the object goes.
    m_synthesis.waitForDone();
}

void FliteSynthesizer::speak(const QString& text, double rate) {
    stop();
    m_speaking = true;
    const quint64 utterance = ++m_utterance;
    m_synthesis.start([this, text, rate, utterance] {
        const SynthesizedSpeech speech = FliteVoice::synthesize(text, rate);
        // With this as the context, the lambda runs on the object's own thread, where m_utterance
        // and the sink are used.
        QMetaObject::invokeMethod(this, [this, speech, utterance] {
            if (utterance == m_utterance) play(speech);
        });
    });
}

void FliteSynthesizer::play(const SynthesizedSpeech& speech) {
    if (speech.samples.isEmpty()) {
        SystemLog::write(QStringLiteral("flite could not speak the text"));
        return end();
    }
    QAudioFormat format;
    format.setSampleRate(speech.sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_audio.close();
    m_audio.setData(speech.samples);
    m_audio.open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (!m_sink) return;
        // An underrun only means the buffer briefly ran dry, so playback goes on.
        if (m_sink->error() != QAudio::NoError && m_sink->error() != QAudio::UnderrunError) {
            SystemLog::write(QStringLiteral("speech output failed: error %1").arg(int(m_sink->error())));
            return end();
        }
        // Idle once every sample has been played.
        if (state == QAudio::IdleState) end();
    });
    m_sink->start(&m_audio);
}

void FliteSynthesizer::end() {
    stop();
    emit finished();
}

void FliteSynthesizer::stop() {
    // Any synthesis still running now finds a different number and is not played.
    ++m_utterance;
    m_speaking = false;
    // Texts waiting to be synthesized are not wanted any more.
    m_synthesis.clear();
    if (m_sink) {
        // Disconnecting first stops the state change from m_sink->stop() from reaching end and
        // emitting finished after a plain stop.
        m_sink->disconnect(this);
        m_sink->stop();
        // Possibly inside its own signal.
        m_sink->deleteLater();
        m_sink = nullptr;
    }
    m_audio.close();
}

} // namespace nimbral
