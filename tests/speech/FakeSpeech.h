#pragma once

#include "speech/SpeechRecognizer.h"
#include "speech/SpeechSynthesizer.h"

#include <QList>

namespace nimbral::test {

// A synthesizer that only records what it is asked; the test ends utterances itself.
class FakeSynthesizer : public SpeechSynthesizer {
public:
    struct Spoken {
        QString text;
        double rate;
        bool operator==(const Spoken&) const = default;
    };

    void speak(const QString& text, double rate) override {
        spoken.append({text, rate});
        speaking = true;
    }
    void stop() override {
        ++stops;
        speaking = false;
    }
    bool isSpeaking() const override { return speaking; }

    // The utterance under way ends by itself.
    void endUtterance() {
        speaking = false;
        emit finished();
    }

    QList<Spoken> spoken;
    int stops = 0;
    bool speaking = false;
};

// A recogniser whose results the test hands out; it reports whatever it is told, running or not, so
// the service's own guards are what is tested.
class FakeRecognizer : public SpeechRecognizer {
public:
    bool isAvailable() const override { return available; }
    std::optional<QString> start() override {
        if (startFailure) return startFailure;
        ++starts;
        running = true;
        return std::nullopt;
    }
    void stop() override {
        ++stops;
        running = false;
    }

    void hear(const QString& text, bool isFinal) { emit transcribed(text, isFinal); }
    void endAudio() { emit ended(); }
    void breakOff() { emit failed(QStringLiteral("network gone")); }

    bool available = true;
    std::optional<QString> startFailure;
    int starts = 0;
    int stops = 0;
    bool running = false;
};

} // namespace nimbral::test
