// Read-aloud and the microphone through a private sound server instead of a sound card: what flite
// speaks is recorded from the silent sink's monitor, and recorded speech is played into the
// microphone's pipe.
#include "EngineWords.h"
#include "SoundServer.h"
#include "base/SystemLog.h"
#include "speech/FliteSynthesizer.h"
#include "speech/PocketSphinxRecognizer.h"
#include "speech/QtSpeechSynthesizer.h"
#include "speech/SpeechCenter.h"
#include "support/Wait.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTextToSpeech>
#include <future>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

const QString longText =
    QStringLiteral("It is a truth universally acknowledged, that a single man in possession "
                   "of a good fortune, must be in want of a wife.");
// Qt 6.4's flite engine breaks off some texts with "Audio streaming error." (such as "Go forward."),
// so these are texts it speaks whole.
const QString shortText = QStringLiteral("Hello there, this is a test.");
constexpr qint64 rate = 16000;

class SoundServerEnvironment : public testing::Environment {
public:
    void SetUp() override { failure = test::SoundServer::start(); }
    void TearDown() override { test::SoundServer::stop(); }
    static inline std::optional<QString> failure;
};
testing::Environment* const soundServer = testing::AddGlobalTestEnvironment(new SoundServerEnvironment);

// What the speakers play, as 16 kHz mono samples, and where in it the sound was.
class SpeakerRecording {
public:
    SpeakerRecording() {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput,
                         [this] { take(m_parec.readAllStandardOutput()); });
        m_parec.start(QStringLiteral("parec"),
                      {"-d", QStringLiteral("%1.monitor").arg(test::SoundServer::speakers), "--raw",
                       "--format=s16le", "--rate=16000", "--channels=1", "--latency-msec=20"});
        // The monitor delivers silence as soon as it records, so sound from now on is not missed.
        test::waitUntil([this] { return m_total > rate / 10; }, 10000);
    }
    ~SpeakerRecording() {
        m_parec.kill();
        m_parec.waitForFinished();
    }

    bool heardSound(qint64 samples) const { return m_loud >= samples; }
    // Sound was heard and has been followed by half a second of silence: all of it has been recorded.
    bool quietAgain() const { return m_lastLoud >= 0 && m_total - m_lastLoud > rate / 2; }
    // Samples from the first loud one to the last.
    qint64 soundLength() const { return m_lastLoud < 0 ? 0 : m_lastLoud - m_firstLoud; }
    // Loud samples, wherever they were.
    qint64 loudSamples() const { return m_loud; }

private:
    void take(const QByteArray& bytes) {
        m_pending += bytes;
        const qsizetype whole = m_pending.size() / 2 * 2;
        for (qsizetype i = 0; i < whole; i += 2) {
            const auto sample = int16_t(uint8_t(m_pending[i]) | (uint8_t(m_pending[i + 1]) << 8));
            if (std::abs(sample) > 500) {
                if (m_firstLoud < 0) m_firstLoud = m_total;
                m_lastLoud = m_total;
                ++m_loud;
            }
            ++m_total;
        }
        m_pending.remove(0, whole);
    }

    QProcess m_parec;
    QByteArray m_pending;
    qint64 m_total = 0, m_loud = 0, m_firstLoud = -1, m_lastLoud = -1;
};

class SoundDevice : public testing::Test {
protected:
    void SetUp() override {
        if (SoundServerEnvironment::failure) GTEST_SKIP() << SoundServerEnvironment::failure->toStdString();
    }
};

// The two ways read-aloud reaches flite without speech-dispatcher: Qt's flite engine, and our own
// synthesizer over flite's library.
enum class Synthesizer { qtFlite, ownFlite };

class ReadAloud : public SoundDevice, public testing::WithParamInterface<Synthesizer> {
protected:
    void SetUp() override {
        SoundDevice::SetUp();
        if (IsSkipped()) return;
        std::unique_ptr<SpeechSynthesizer> synth;
        if (GetParam() == Synthesizer::qtFlite) {
            if (!QTextToSpeech::availableEngines().contains(QStringLiteral("flite")))
                GTEST_SKIP() << "no speech engine is installed (qt6-speech-flite-plugin)";
            auto qt = std::make_unique<QtSpeechSynthesizer>();
            ASSERT_EQ(qt->engineName(), QStringLiteral("flite"));
            synth = std::move(qt);
        } else {
            synth = std::make_unique<FliteSynthesizer>();
        }
        center = std::make_unique<SpeechCenter>(std::move(synth), std::make_unique<PocketSphinxRecognizer>());
        SystemLog::setHandler([this](const QString& line) { logged.append(line); });
    }
    void TearDown() override { SystemLog::setHandler({}); }

    // Qt 6.4's flite engine gives up on a piece of audio its sound output has no room for at once
    // ("Audio streaming error."), which depends on timing; the service then ends the utterance.
    bool engineBrokeOff() const {
        return !logged.filter(QStringLiteral("speech synthesis failed")).isEmpty();
    }

    struct Sound {
        qint64 length; // from the first loud sample to the last
        qint64 loud;
    };

    // Speaks `text` to its end and returns what the speakers played.
    Sound speakToTheEnd(const QString& text, double speechRate) {
        SpeakerRecording speakers;
        center->speak(text, speechRate);
        EXPECT_TRUE(center->isSpeaking());
        EXPECT_TRUE(test::waitUntil([&] { return !center->isSpeaking(); }, 60000));
        EXPECT_TRUE(test::waitUntil([&] { return speakers.quietAgain() || engineBrokeOff(); }, 10000));
        return {speakers.soundLength(), speakers.loudSamples()};
    }

    std::unique_ptr<SpeechCenter> center;
    QStringList logged;
};

TEST_P(ReadAloud, withoutSpeechDispatcherFliteSpeaksAtTheChosenRate) {
    const Sound normal = speakToTheEnd(longText, 0.5);
    const Sound slow = speakToTheEnd(longText, 0.3);
    // 0.6, since the engine breaks off this text at 0.7.
    const Sound fast = speakToTheEnd(longText, 0.6);
    if (engineBrokeOff()) GTEST_SKIP() << "Qt's flite engine broke off: " << logged.join(" ").toStdString();
    EXPECT_GT(normal.length, 4 * rate);
    EXPECT_GT(normal.loud, 2 * rate);
    // Loud samples, not lengths: a machine too busy to feed the sound server in time stretches the
    // sound with gaps of silence.
    EXPECT_GT(slow.loud, normal.loud * 13 / 10);
    EXPECT_LT(fast.loud, normal.loud * 97 / 100);
}

TEST_P(ReadAloud, stoppingAndSpeakingAgainCutTheUtteranceOffAtOnce) {
    // Qt 6.4's flite engine, stopped mid-utterance, now and then never returns; the application
    // never speaks through it (it uses speech-dispatcher, or its own flite synthesizer).
    if (GetParam() == Synthesizer::qtFlite) GTEST_SKIP() << "Qt's flite engine can hang when stopped";
    // The whole text is loud for more than two seconds (above).
    SpeakerRecording speakers;
    QSignalSpy speaking(center.get(), &SpeechCenter::isSpeakingChanged);
    center->speak(longText, 0.5);
    ASSERT_TRUE(test::waitUntil([&] { return speakers.heardSound(rate / 4) || engineBrokeOff(); }, 30000));
    center->speak(QStringLiteral("Ten meters."), 0.5);
    EXPECT_TRUE(center->isSpeaking());
    ASSERT_TRUE(test::waitUntil([&] { return !center->isSpeaking(); }, 60000));
    ASSERT_TRUE(test::waitUntil([&] { return speakers.quietAgain() || engineBrokeOff(); }, 10000));
    // On, off and on for the second text, and off once it was spoken; the cut-off one reported nothing.
    EXPECT_EQ(speaking.size(), 4);

    SpeakerRecording stopped;
    center->speak(longText, 0.5);
    ASSERT_TRUE(test::waitUntil([&] { return stopped.heardSound(rate / 4) || engineBrokeOff(); }, 30000));
    center->stopSpeaking();
    EXPECT_FALSE(center->isSpeaking());
    ASSERT_TRUE(test::waitUntil([&] { return stopped.quietAgain() || engineBrokeOff(); }, 10000));
    EXPECT_FALSE(center->isSpeaking());
    if (engineBrokeOff()) GTEST_SKIP() << "Qt's flite engine broke off: " << logged.join(" ").toStdString();
    EXPECT_LT(speakers.loudSamples(), 3 * rate / 2);
    EXPECT_LT(stopped.loudSamples(), rate);
}

// The texts Qt's engine breaks off are spoken whole.
TEST_F(SoundDevice, ourFliteSynthesizerSpeaksWhatQtsEngineBreaksOff) {
    SpeechCenter center(std::make_unique<FliteSynthesizer>(), std::make_unique<PocketSphinxRecognizer>());
    QStringList logged;
    SystemLog::setHandler([&](const QString& line) { logged.append(line); });
    for (const double speed : {0.5, 0.7}) {
        SpeakerRecording speakers;
        center.speak(QStringLiteral("Go forward."), speed);
        EXPECT_TRUE(test::waitUntil([&] { return !center.isSpeaking(); }, 30000));
        EXPECT_TRUE(test::waitUntil([&] { return speakers.quietAgain(); }, 10000));
        EXPECT_GT(speakers.loudSamples(), rate / 4) << speed;
    }
    SystemLog::setHandler({});
    EXPECT_TRUE(logged.isEmpty()) << logged.join(" ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Flite, ReadAloud, testing::Values(Synthesizer::qtFlite, Synthesizer::ownFlite),
                         [](const auto& info) {
                             return std::string(info.param == Synthesizer::qtFlite ? "qtEngine"
                                                                                   : "ownSynthesizer");
                         });

TEST_F(SoundDevice, dictationHearsTheDefaultInputDevice) {
    if (!QFileInfo::exists(test::goForward)) GTEST_SKIP() << "pocketsphinx-testdata is not installed";
    SpeechCenter center(std::make_unique<QtSpeechSynthesizer>(), std::make_unique<PocketSphinxRecognizer>());
    qunsetenv("NIMBRAL_AUDIO_INPUT");
    QStringList delivered;
    center.toggleListening([&](const QString& text) { delivered.append(text); });
    ASSERT_EQ(center.errorMessage(), std::nullopt);
    ASSERT_TRUE(center.isListening());

    // The recording, then a second of silence to end the speech, spoken into the microphone.
    std::future<bool> spoken = std::async(std::launch::async, [] {
        QFile recording(test::goForward), microphone(test::SoundServer::microphonePipe());
        if (!recording.open(QIODevice::ReadOnly) || !microphone.open(QIODevice::WriteOnly)) return false;
        return microphone.write(recording.readAll() + QByteArray(2 * rate, '\0')) > 0;
    });
    EXPECT_TRUE(test::waitUntil([&] { return !center.isListening(); }, 60000));
    EXPECT_TRUE(spoken.get());
    EXPECT_EQ(delivered, QStringList{test::engineWords(test::goForward)});
}

} // namespace
} // namespace nimbral
