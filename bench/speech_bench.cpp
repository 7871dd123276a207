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

// Runs PocketSphinx's own tool on the recording; returns the seconds it took and the words it printed.
double runTool(QStringList& words) {
    QElapsedTimer timer;
    timer.start();
    QProcess tool;
    tool.start(QStringLiteral("pocketsphinx_continuous"),
               {"-infile", recording().path, "-logfn", "/dev/null"});
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0) return -1;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    words = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return seconds;
}

// Dictates the recording through our pipeline, from loading the model to the end of the audio.
double runPipeline(QStringList& words) {
    qputenv("NIMBRAL_AUDIO_INPUT", recording().path.toLocal8Bit());
    QElapsedTimer timer;
    timer.start();
    PocketSphinxRecognizer recognizer;
    words.clear();
    QEventLoop loop;
    QObject::connect(&recognizer, &SpeechRecognizer::transcribed, [&](const QString& text, bool isFinal) {
        if (isFinal && !text.isEmpty()) words.append(text);
    });
    QObject::connect(&recognizer, &SpeechRecognizer::ended, &loop, &QEventLoop::quit);
    if (recognizer.start()) return -1;
    loop.exec();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The two take turns in every iteration, so a shared machine's changing load falls on both alike.
// The iteration time is the pipeline's.
void BM_DictationAgainstTool(benchmark::State& state) {
    if (!recording().failure.isEmpty()) return state.SkipWithError(recording().failure.toUtf8().constData());
    QStringList toolWords, pipelineWords;
    double toolSeconds = 0, pipelineSeconds = 0;
    for (auto _ : state) {
        const double tool = runTool(toolWords);
        if (tool < 0)
            return state.SkipWithError("pocketsphinx_continuous (package pocketsphinx) did not run");
        const double pipeline = runPipeline(pipelineWords);
        if (pipeline < 0) return state.SkipWithError("dictation did not start");
        state.SetIterationTime(pipeline);
        toolSeconds += tool;
        pipelineSeconds += pipeline;
    }
    const double audio = double(state.iterations()) * recording().seconds;
    state.counters["audio_s"] = recording().seconds;
    state.counters["rtf_pipeline"] = pipelineSeconds / audio;
    state.counters["rtf_tool"] = toolSeconds / audio;
    state.counters["pipeline_over_tool"] = pipelineSeconds / toolSeconds;
    state.SetLabel(pipelineWords == toolWords ? "same words"
                                              : QStringLiteral("words differ: %1 utterances against %2")
                                                    .arg(pipelineWords.size())
                                                    .arg(toolWords.size())
                                                    .toStdString());
}

BENCHMARK(BM_DictationAgainstTool)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(4);

} // namespace
} // namespace nimbral
