#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace nimbral {

// What the speech service needs of a speech recogniser fed by a microphone. Results arrive on the
// thread the recogniser lives on.
class SpeechRecognizer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether recognition can run at all (its language model is installed).
    virtual bool isAvailable() const = 0;
    // Starts capturing and recognising; returns the text to show the user when that fails.
    virtual std::optional<QString> start() = 0;
    // Stops capturing, ends the audio and drops whatever is still being recognised: nothing of this
    // run is reported after it returns.
    virtual void stop() = 0;

signals:
    // The best transcription so far of the stretch of speech under way; `isFinal` once silence has
    // ended it. Recognition goes on with the next stretch until stop().
    void transcribed(const QString& text, bool isFinal);
    // The audio has ended and everything in it has been reported.
    void ended();
    // Recognition broke off; `reason` is for the system log.
    void failed(const QString& reason);
};

} // namespace nimbral
