#pragma once

#include "speech/SpeechRecognizer.h"
#include "speech/SpeechSynthesizer.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace nimbral {

// Reads text aloud and turns the user's speech into text, publishing its state (speaking, listening,
// the live transcript, the last problem) for the window. Lives on the main thread; the synthesizer's
// and recogniser's reports reach it there.
class SpeechCenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSpeaking READ isSpeaking NOTIFY isSpeakingChanged)
    Q_PROPERTY(bool isListening READ isListening NOTIFY isListeningChanged)
    Q_PROPERTY(QString liveTranscript READ liveTranscript NOTIFY liveTranscriptChanged)

public:
    using FinishHandler = std::function<void(const QString& finalText)>;

    // The process's service over the system's synthesizer and the microphone, created on first use.
    static SpeechCenter& shared();

    SpeechCenter(std::unique_ptr<SpeechSynthesizer> synth, std::unique_ptr<SpeechRecognizer> recognizer,
                 QObject* parent = nullptr);
    ~SpeechCenter() override;

    bool isSpeaking() const { return m_isSpeaking; }
    bool isListening() const { return m_isListening; }
    QString liveTranscript() const { return m_liveTranscript; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    // The alert's "OK".
    void clearErrorMessage();

    // Speaks `text` trimmed, cutting off whatever is being spoken; `rate` is the reading-speed
    // preference. Text of only white space is not spoken.
    void speak(const QString& text, double rate);
    // Stops speaking immediately.
    void stopSpeaking();

    // Starts dictation whose final text goes to `onFinish`, or finishes the running one (then
    // `onFinish` is not used).
    void toggleListening(FinishHandler onFinish);
    // Ends the running dictation and hands its text to the handler, once per dictation however many
    // ways it is ended.
    void finish();

signals:
    void isSpeakingChanged(bool value);
    void isListeningChanged(bool value);
    void liveTranscriptChanged(const QString& value);
    void errorMessageChanged(const std::optional<QString>& value);

private:
    void startListening();
    void onTranscribed(const QString& text, bool isFinal);
    void onRecognitionFailed(const QString& reason);
    void setSpeaking(bool value);
    void setListening(bool value);
    void setLiveTranscript(const QString& value);
    void setErrorMessage(const std::optional<QString>& value);

    std::unique_ptr<SpeechSynthesizer> m_synth;
    std::unique_ptr<SpeechRecognizer> m_recognizer;
    bool m_isSpeaking = false;
    bool m_isListening = false;
    QString m_liveTranscript;
    std::optional<QString> m_errorMessage;
    FinishHandler m_onFinish;
    bool m_delivered = false;
};

} // namespace nimbral
