/*
 * Holds one synthesizer and one recognizer and turns their signals into published state. speak()
 * sets speaking; the synthesizer's `finished` or stopSpeaking() clears it. Dictation starts in
 * toggleListening and startListening, each transcript replaces the live text, and a final
 * transcript, the recognizer's end, a failure or a second toggle all lead to finish(). finish()
 * stops the recognizer and hands the last live text to the handler once. Each setter emits its
 * signal only when the value changes.
 */
#include "speech/SpeechCenter.h"

#include "base/SystemLog.h"
#include "speech/FliteSynthesizer.h"
#include "speech/PocketSphinxRecognizer.h"
#include "speech/QtSpeechSynthesizer.h"
#include "speech/SpeechTexts.h"

#include <QCoreApplication>

namespace nimbral {

namespace {

// speech-dispatcher when it answers; otherwise flite's voice played by our own output, since Qt's
// flite engine breaks some texts off ("Audio streaming error.").
std::unique_ptr<SpeechSynthesizer> systemSynthesizer() {
    // speech-dispatcher is used only when its engine is installed and isReady() shows it is out of
    // its error state.
    if (QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) {
        auto speechd = std::make_unique<QtSpeechSynthesizer>(QStringLiteral("speechd"));
        if (speechd->isReady()) return speechd;
    }
    return std::make_unique<FliteSynthesizer>();
}

} // namespace

SpeechCenter& SpeechCenter::shared() {
    // Owned by the application, so the recogniser's thread is joined before the process ends.
    static SpeechCenter* center =
        new SpeechCenter(systemSynthesizer(), std::make_unique<PocketSphinxRecognizer>(), qApp);
    return *center;
}

SpeechCenter::SpeechCenter(std::unique_ptr<SpeechSynthesizer> synth,
                           std::unique_ptr<SpeechRecognizer> recognizer, QObject* parent)
    : QObject(parent)
    , m_synth(std::move(synth))
    , m_recognizer(std::move(recognizer)) {
    // Only utterances that end by themselves report `finished`, so a cut-short one never clears
    // the flag for the utterance that replaced it.
    connect(m_synth.get(), &SpeechSynthesizer::finished, this, [this] { setSpeaking(false); });
    connect(m_recognizer.get(), &SpeechRecognizer::transcribed, this, &SpeechCenter::onTranscribed);
    connect(m_recognizer.get(), &SpeechRecognizer::ended, this, [this] {
        // An end that arrives after finish() has already run is ignored.
        if (m_isListening) finish();
    });
    connect(m_recognizer.get(), &SpeechRecognizer::failed, this, &SpeechCenter::onRecognitionFailed);
}

SpeechCenter::~SpeechCenter() {
    m_synth->stop();
    m_recognizer->stop();
}

void SpeechCenter::clearErrorMessage() {
    setErrorMessage(std::nullopt);
}

void SpeechCenter::speak(const QString& text, double rate) {
    // Current speech is cut off even when the new text turns out empty, so speak("  ") just stops.
    stopSpeaking();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return;
    m_synth->speak(trimmed, rate);
    setSpeaking(true);
}

void SpeechCenter::stopSpeaking() {
    if (m_synth->isSpeaking()) m_synth->stop();
    setSpeaking(false);
}

void SpeechCenter::toggleListening(FinishHandler onFinish) {
    if (m_isListening) {
        finish();
        return;
    }
    m_onFinish = std::move(onFinish);
    // Linux asks for no permission to listen: recognition and the microphone are always allowed.
    startListening();
}

void SpeechCenter::startListening() {
    // Equal messages emit only once, so the same problem shows again only after
    // clearErrorMessage().
    if (!m_recognizer->isAvailable()) {
        setErrorMessage(SpeechTexts::recognitionUnavailable());
        return;
    }
    if (std::optional<QString> failure = m_recognizer->start()) {
        setErrorMessage(failure);
        return;
    }
    // Delivery is re-armed and the live text is cleared before listening is published.
    m_delivered = false;
    setLiveTranscript(QString());
    setListening(true);
}

void SpeechCenter::onTranscribed(const QString& text, bool isFinal) {
    if (!m_isListening) return;
    // Each transcript, partial or final, replaces the live text rather than adding to it.
    setLiveTranscript(text);
    // A final transcript ends dictation, so one dictation delivers one stretch of speech.
    if (isFinal) finish();
}

void SpeechCenter::onRecognitionFailed(const QString& reason) {
    if (!m_isListening) return;
    SystemLog::write(QStringLiteral("speech recognition stopped: ") + reason);
    // The reason goes only to the log; the handler still receives whatever text had been heard.
    finish();
}

void SpeechCenter::finish() {
    // The recognizer is stopped first, so nothing more from this run arrives while the handler
    // runs.
    m_recognizer->stop();
    // Copied before setLiveTranscript clears it.
    const QString finalText = m_liveTranscript;
    setListening(false);
    setLiveTranscript(QString());
    // Taken out before the call, so a handler that starts the next dictation keeps its own handler.
    FinishHandler onFinish = std::exchange(m_onFinish, nullptr);
    // A second finish() for the same dictation finds m_delivered set and calls nothing.
    if (!m_delivered) {
        m_delivered = true;
        if (onFinish) onFinish(finalText);
    }
}

void SpeechCenter::setSpeaking(bool value) {
    if (m_isSpeaking == value) return;
    m_isSpeaking = value;
    emit isSpeakingChanged(value);
}

void SpeechCenter::setListening(bool value) {
    if (m_isListening == value) return;
    m_isListening = value;
    emit isListeningChanged(value);
}

void SpeechCenter::setLiveTranscript(const QString& value) {
    if (m_liveTranscript == value) return;
    m_liveTranscript = value;
    emit liveTranscriptChanged(value);
}

void SpeechCenter::setErrorMessage(const std::optional<QString>& value) {
    if (m_errorMessage == value) return;
    m_errorMessage = value;
    emit errorMessageChanged(value);
}

} // namespace nimbral
