#pragma once

#include "speech/SpeechSynthesizer.h"

#include <QTextToSpeech>
#include <memory>
#include <optional>

namespace nimbral {

// The desktop's speech synthesizer: speech-dispatcher when it runs, flite otherwise.
class QtSpeechSynthesizer : public SpeechSynthesizer {
    Q_OBJECT

public:
    // `engine` names one of QTextToSpeech's engines; none picks as above.
    explicit QtSpeechSynthesizer(const std::optional<QString>& engine = std::nullopt,
                                 QObject* parent = nullptr);
    ~QtSpeechSynthesizer() override;

    void speak(const QString& text, double rate) override;
    void stop() override;
    bool isSpeaking() const override { return m_utterance || m_waiting; }

    // The engine in use, for tests and the log.
    QString engineName() const;
    // Whether the engine loaded and answers; speech-dispatcher's engine loads even without a daemon.
    bool isReady() const;
    // Qt's rate (−1 to 1, 0 normal) for a reading speed of 0.3 to 0.7 (0.5 normal).
    static double qtRate(double rate);

private:
    struct Utterance {
        QString text;
        double rate = 0.5;
    };

    void say(const Utterance& utterance);
    void onStateChanged(QTextToSpeech::State state);

    std::unique_ptr<QTextToSpeech> m_tts;
    // Said and not yet ended.
    bool m_utterance = false;
    // Waiting for the engine to let go of a stopped utterance before saying this one.
    std::optional<Utterance> m_waiting;
};

} // namespace nimbral
