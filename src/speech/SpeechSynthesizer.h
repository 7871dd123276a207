#pragma once

#include <QObject>
#include <QString>

namespace nimbral {

// What the speech service needs of a speech synthesizer: speak one utterance, stop at once, and say
// when an utterance has ended by itself. An utterance cut short by stop() or by a new speak() does not
// report `finished`, so a late report of the old one can never end the new one.
class SpeechSynthesizer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // `rate` runs from 0.3 (slow) through 0.5 (normal) to 0.7 (fast).
    virtual void speak(const QString& text, double rate) = 0;
    // Stops immediately, not at a word boundary.
    virtual void stop() = 0;
    virtual bool isSpeaking() const = 0;

signals:
    void finished();
};

} // namespace nimbral
