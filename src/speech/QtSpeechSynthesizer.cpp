#include "speech/QtSpeechSynthesizer.h"

#include "base/SystemLog.h"

#include <algorithm>

namespace nimbral {
namespace {

std::unique_ptr<QTextToSpeech> makeEngine(const std::optional<QString>& engine) {
    if (engine) return std::make_unique<QTextToSpeech>(*engine);
    // The speech-dispatcher engine loads even when no daemon answers; it is then in its error state.
    const QStringList available = QTextToSpeech::availableEngines();
    if (available.contains(QStringLiteral("speechd"))) {
        auto speechd = std::make_unique<QTextToSpeech>(QStringLiteral("speechd"));
        if (speechd->state() != QTextToSpeech::Error) return speechd;
    }
    if (available.contains(QStringLiteral("flite")))
        return std::make_unique<QTextToSpeech>(QStringLiteral("flite"));
    return std::make_unique<QTextToSpeech>();
}

} // namespace

QtSpeechSynthesizer::QtSpeechSynthesizer(const std::optional<QString>& engine, QObject* parent)
    : SpeechSynthesizer(parent)
    , m_tts(makeEngine(engine)) {
    connect(m_tts.get(), &QTextToSpeech::stateChanged, this, &QtSpeechSynthesizer::onStateChanged);
}

QtSpeechSynthesizer::~QtSpeechSynthesizer() {
    stop();
}

QString QtSpeechSynthesizer::engineName() const {
    return m_tts->engine();
}

bool QtSpeechSynthesizer::isReady() const {
    return m_tts->state() != QTextToSpeech::Error;
}

double QtSpeechSynthesizer::qtRate(double rate) {
    return std::clamp(2 * (rate - 0.5), -1.0, 1.0);
}

void QtSpeechSynthesizer::speak(const QString& text, double rate) {
    const Utterance utterance{text, rate};
    // An engine still busy with a stopped utterance reports its end later; saying the new one only
    // after that keeps the old report from ending the new one.
    if (m_tts->state() == QTextToSpeech::Speaking) {
        m_tts->stop();
        m_utterance = false;
        m_waiting = utterance;
        return;
    }
    if (m_utterance) m_tts->stop();
    say(utterance);
}

void QtSpeechSynthesizer::stop() {
    m_waiting.reset();
    if (!m_utterance) return;
    m_utterance = false;
    m_tts->stop();
}

void QtSpeechSynthesizer::say(const Utterance& utterance) {
    m_utterance = true;
    // An engine in its error state stays there and reports no change, so the end is reported here.
    if (m_tts->state() == QTextToSpeech::Error) {
        QMetaObject::invokeMethod(
            this, [this] { onStateChanged(QTextToSpeech::Error); }, Qt::QueuedConnection);
        return;
    }
    m_tts->setRate(qtRate(utterance.rate));
    m_tts->say(utterance.text);
}

void QtSpeechSynthesizer::onStateChanged(QTextToSpeech::State state) {
    if (state == QTextToSpeech::Speaking || state == QTextToSpeech::Paused) return;
    if (state == QTextToSpeech::Error && m_utterance)
        SystemLog::write(QStringLiteral("speech synthesis failed: ") + m_tts->errorString());
    if (m_waiting) {
        say(*std::exchange(m_waiting, std::nullopt));
        return;
    }
    if (!m_utterance) return;
    m_utterance = false;
    emit finished();
}

} // namespace nimbral
