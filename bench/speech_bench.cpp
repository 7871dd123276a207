// Real-time factor of dictation (processing time / audio length) on half a minute of recorded
// speech: our pipeline (file capture, conversion, recognition thread, results back on the main
// thread) against PocketSphinx's own command-line tool on the same file, model loading included in
// both. The label tells whether both found the same words.
#include "speech/PocketSphinxRecognizer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace nimbral {
namespace {

const QString testData = QStringLiteral("/usr/share/pocketsphinx/test/data");

// About 30 seconds: the five Librivox sentences, then two short commands, as 16 kHz mono samples.
struct Recording {
    QTemporaryDir dir;
    QString path;
    double seconds = 0;
    QString failure;

    Recording() {
        path = dir.path() + QStringLiteral("/speech.raw");
        const QStringList raw{"-t", "raw", "-r", "16000", "-e", "signed", "-b", "16", "-c", "1"};
        QStringList args;
        const QStringList wavs =
            QDir(testData + QStringLiteral("/librivox")).entryList({"*.wav"}, QDir::Files, QDir::Name);
        for (const QString& wav : wavs)
            args << testData + QStringLiteral("/librivox/") + wav;
        args << raw << testData + QStringLiteral("/goforward.raw") << raw
             << testData + QStringLiteral("/something.raw");
        args << raw << path;
        QProcess sox;
        sox.start(QStringLiteral("sox"), args);
        if (!sox.waitForFinished(60000) || sox.exitCode() != 0 || wavs.isEmpty()) {
            failure = QStringLiteral("sox or pocketsphinx-testdata is missing");
            return;
        }
        seconds = double(QFileInfo(path).size()) / (2 * 16000);
    }
};

Recording& recording() {
    static Recording r;
    return r;
}

QStringList continuousWords() {
    QProcess tool;
    tool.start(QStringLiteral("pocketsphinx_continuous"),
               {"-infile", recording().path, "-logfn", "/dev/null"});
    tool.waitForFinished(-1);
    return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void setRealTimeFactor(benchmark::State& state, double seconds) {
    state.counters["audio_s"] = recording().seconds;
    state.counters["rtf"] = seconds / (double(state.iterations()) * recording().seconds);
}

void BM_DictationPipeline(benchmark::State& state) {
    if (!recording().failure.isEmpty()) return state.SkipWithError(recording().failure.toUtf8().constData());
    qputenv("NIMBRAL_AUDIO_INPUT", recording().path.toLocal8Bit());
    QStringList words;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        PocketSphinxRecognizer recognizer;
        words.clear();
        QEventLoop loop;
        QObject::connect(&recognizer, &SpeechRecognizer::transcribed, [&](const QString& text, bool isFinal) {
            if (isFinal && !text.isEmpty()) words.append(text);
        });
        QObject::connect(&recognizer, &SpeechRecognizer::ended, &loop, &QEventLoop::quit);
        if (recognizer.start()) return state.SkipWithError("dictation did not start");
        loop.exec();
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    setRealTimeFactor(state, seconds);
    const QStringList baseline = continuousWords();
    state.SetLabel(words == baseline ? "same words as pocketsphinx_continuous"
                                     : QStringLiteral("words differ: %1 utterances against %2")
                                           .arg(words.size())
                                           .arg(baseline.size())
                                           .toStdString());
}

void BM_PocketsphinxContinuous(benchmark::State& state) {
    if (!recording().failure.isEmpty()) return state.SkipWithError(recording().failure.toUtf8().constData());
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess tool;
        tool.start(QStringLiteral("pocketsphinx_continuous"),
                   {"-infile", recording().path, "-logfn", "/dev/null"});
        if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
            return state.SkipWithError("pocketsphinx_continuous (package pocketsphinx) did not run");
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    setRealTimeFactor(state, seconds);
}

BENCHMARK(BM_PocketsphinxContinuous)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_DictationPipeline)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

} // namespace
} // namespace nimbral
