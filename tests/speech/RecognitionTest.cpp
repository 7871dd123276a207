// Dictation with the real recogniser and recorded speech, checked against PocketSphinx run directly.
#include "EngineWords.h"
#include "speech/PocketSphinxRecognizer.h"
#include "speech/QtSpeechSynthesizer.h"
#include "speech/SpeechCenter.h"
#include "speech/SpeechTexts.h"
#include "speech/SphinxDecoder.h"
#include "support/TempHome.h"
#include "support/Wait.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

// A longer recording, used where a dictation must still be running when it is stopped.
const QString longerSpeech =
    test::testData + QStringLiteral("/librivox/sense_and_sensibility_01_austen_64kb-0870.wav");

// One dictation through the service, reading `recording` in place of the microphone.
struct Dictated {
    QStringList delivered;
    QStringList partials;
    std::optional<QString> errorMessage;
};

// Points the recogniser's input at the recording through NIMBRAL_AUDIO_INPUT, starts listening and
// waits up to 30 seconds for the dictation to stop by itself. The context object owns the
// connection, so the connection is dropped when this call returns and partial texts of one
// dictation do not reach the next; empty partials are skipped. The error is cleared afterwards so
// that a later dictation on the same service starts without it.
Dictated dictate(SpeechCenter& center, const QString& recording) {
    qputenv("NIMBRAL_AUDIO_INPUT", recording.toLocal8Bit());
    Dictated result;
    QObject context;
    QObject::connect(&center, &SpeechCenter::liveTranscriptChanged, &context, [&](const QString& text) {
        if (!text.isEmpty()) result.partials.append(text);
    });
    center.toggleListening([&](const QString& text) { result.delivered.append(text); });
    test::waitUntil([&] { return !center.isListening(); }, 30000);
    result.errorMessage = center.errorMessage();
    center.clearErrorMessage();
    return result;
}

// A service with the Qt synthesizer and a PocketSphinx recogniser that reads models from the given
// folder; a folder without models makes recognition unavailable.
std::unique_ptr<SpeechCenter> service(const QString& models = SphinxDecoder::defaultModelFolder()) {
    return std::make_unique<SpeechCenter>(std::make_unique<QtSpeechSynthesizer>(),
                                          std::make_unique<PocketSphinxRecognizer>(models));
}

// goforward.raw converted by sox into another layout; empty arguments keep the file as it is.
struct RecordingCase {
    const char* name;
    QStringList soxOutput; // output options and file name
};

class Recognition : public testing::TestWithParam<RecordingCase> {
protected:
    void SetUp() override {
        // Skipped rather than failed when the recording or the model is not installed.
        if (!QFileInfo::exists(test::goForward)) GTEST_SKIP() << "pocketsphinx-testdata is not installed";
        if (!SphinxDecoder::hasModel(SphinxDecoder::defaultModelFolder()))
            GTEST_SKIP() << "pocketsphinx-en-us is not installed";
    }

    // The recording in the case's layout, made with sox.
    std::optional<QString> recording() {
        const QStringList& output = GetParam().soxOutput;
        if (output.isEmpty()) return test::goForward;
        // Without sox there is no recording, and the test turns that into a skip.
        if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty()) return std::nullopt;
        const QString path = test::TempHome::instance().path() + QStringLiteral("/") + output.last();
        // goforward.raw is described to sox as 16 kHz signed 16-bit mono; all but the last of the
        // case's options describe the output, and the last one names the file written in the
        // temporary home.
        QStringList args{"-t", "raw", "-r", "16000", "-e", "signed", "-b", "16", "-c", "1", test::goForward};
        args += output.mid(0, output.size() - 1);
        args.append(path);
        QProcess sox;
        sox.start(QStringLiteral("sox"), args);
        // A failed conversion returns a path that does not exist, so the dictation fails instead
        // of being skipped.
        if (!sox.waitForFinished(30000) || sox.exitCode() != 0) return QStringLiteral("<sox failed>");
        return path;
    }
};

TEST_P(Recognition, dictationEndsWithTheEnginesWords) {
    const std::optional<QString> path = recording();
    if (!path) GTEST_SKIP() << "sox is not installed";
    // The reference words come from PocketSphinx fed the raw recording directly, whatever layout
    // the case converts it to.
    const QString expected = test::engineWords(test::goForward);
    ASSERT_FALSE(expected.isEmpty());

    auto center = service();
    const Dictated result = dictate(*center, *path);
    EXPECT_EQ(result.errorMessage, std::nullopt);
    EXPECT_EQ(result.delivered, QStringList{expected});
    // The words came in as they were heard, before the end of speech.
    ASSERT_FALSE(result.partials.isEmpty());
    EXPECT_LT(result.partials.first().size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    SpeechCenter, Recognition,
    testing::Values(RecordingCase{"headerless16kMono", {}}, RecordingCase{"wav16kMono", {"16k.wav"}},
                    RecordingCase{"wav44kStereo", {"-r", "44100", "-c", "2", "44k-stereo.wav"}},
                    RecordingCase{"wav48kMono", {"-r", "48000", "48k.wav"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecognitionFailures, textsForTheUser) {
    const QString badWav = test::TempHome::instance().path() + QStringLiteral("/bad.wav");
    QFile file(badWav);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A WAVE header followed by four bytes that form no chunk, so the file holds no samples.
    file.write(QByteArray("RIFF\x04\0\0\0WAVEjunk", 16));
    file.close();

    auto withoutModel = service(test::TempHome::instance().path() + QStringLiteral("/no-models"));
    EXPECT_EQ(dictate(*withoutModel, test::goForward).errorMessage, SpeechTexts::recognitionUnavailable());
    auto center = service();
    EXPECT_EQ(dictate(*center, badWav).errorMessage,
              SpeechTexts::microphoneFailed() + badWav + QStringLiteral(": it holds no samples"));
    EXPECT_TRUE(dictate(*center, badWav + QStringLiteral(".missing"))
                    .errorMessage.value_or(QString())
                    .startsWith(SpeechTexts::microphoneFailed() + badWav));
    // With no recording named, the microphone is used; this program runs with no sound server.
    qunsetenv("NIMBRAL_AUDIO_INPUT");
    center->toggleListening([](const QString&) { ADD_FAILURE() << "nothing was dictated"; });
    // Listening fails at once, and no handler runs.
    EXPECT_EQ(center->errorMessage(), SpeechTexts::noMicrophone());
    EXPECT_FALSE(center->isListening());
}

TEST(RecognitionRestart, aStoppedDictationLeavesNothingForTheNext) {
    if (!QFileInfo::exists(longerSpeech)) GTEST_SKIP() << "pocketsphinx-testdata is not installed";
    auto center = service();
    qputenv("NIMBRAL_AUDIO_INPUT", longerSpeech.toLocal8Bit());
    QStringList delivered;
    center->toggleListening([&](const QString& text) { delivered.append(QStringLiteral("first: ") + text); });
    // Stopped before the recogniser has read anything: an empty dictation.
    center->toggleListening([](const QString&) { ADD_FAILURE() << "the second handler was used"; });
    EXPECT_EQ(delivered, QStringList{QStringLiteral("first: ")});
    const Dictated next = dictate(*center, test::goForward);
    EXPECT_EQ(next.delivered, QStringList{test::engineWords(test::goForward)});
    // The next dictation delivers only its own words, and the first handler is not called again.
    EXPECT_EQ(delivered.size(), 1);
}

} // namespace
} // namespace nimbral
