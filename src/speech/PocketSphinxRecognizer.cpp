/*
 * Runs dictation by pairing an AudioCapture on the calling thread with a RecognitionWorker moved
 * to m_thread. start() takes a new number from the shared atomic counter and queues begin, then
 * one feed per captured chunk, and end when the capture ends. stop() advances the counter, so
 * queued work and late results that carry the old number are dropped on both sides. Worker signals
 * return to this thread and are passed on only while their run is current and a capture exists.
 */
#include "speech/PocketSphinxRecognizer.h"

#include "speech/FileCapture.h"
#include "speech/MicrophoneCapture.h"
#include "speech/RecognitionWorker.h"

namespace nimbral {

PocketSphinxRecognizer::PocketSphinxRecognizer(QString modelFolder, QObject* parent)
    : SpeechRecognizer(parent)
    , m_modelFolder(std::move(modelFolder))
    , m_run(std::make_shared<std::atomic<quint64>>(0))
    , m_worker(new RecognitionWorker(m_modelFolder, m_run)) {
    m_thread.setObjectName(QStringLiteral("Nimbral speech recognition"));
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &RecognitionWorker::transcribed, this,
            [this](quint64 run, const QString& text, bool isFinal) {
                // A result from an older run, or one arriving after stop() cleared m_capture, is
                // dropped here.
                if (run == m_run->load() && m_capture) emit transcribed(text, isFinal);
            });
    connect(m_worker, &RecognitionWorker::ended, this, [this](quint64 run) {
        if (run == m_run->load() && m_capture) emit ended();
    });
    connect(m_worker, &RecognitionWorker::failed, this, [this](quint64 run, const QString& reason) {
        if (run == m_run->load() && m_capture) emit failed(reason);
    });
    m_thread.start();
}

PocketSphinxRecognizer::~PocketSphinxRecognizer() {
    // The worker is deleted only after its thread has finished.
    stop();
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

bool PocketSphinxRecognizer::isAvailable() const {
    return SphinxDecoder::hasModel(m_modelFolder);
}

AudioCapture* PocketSphinxRecognizer::makeCapture() {
    const QString recording = qEnvironmentVariable("NIMBRAL_AUDIO_INPUT");
    // A non-empty NIMBRAL_AUDIO_INPUT replaces the microphone with that recording.
    if (!recording.isEmpty()) return new FileCapture(recording);
    return new MicrophoneCapture();
}

template <class Work> void PocketSphinxRecognizer::post(Work work) {
    // Queued, so each piece of work runs on the worker's thread in the order it was posted.
    QMetaObject::invokeMethod(m_worker, std::move(work), Qt::QueuedConnection);
}

std::optional<QString> PocketSphinxRecognizer::start() {
    stop();
    AudioCapture* capture = makeCapture();
    if (std::optional<QString> failure = capture->start()) {
        // A capture that fails is deleted and its message returned; m_capture stays null and no
        // new run number is taken.
        delete capture;
        return failure;
    }
    m_capture = capture;
    // stop() above already advanced the counter, say from 3 to 4; this run takes 5, and only work
    // tagged 5 is done.
    const quint64 run = ++*m_run;
    RecognitionWorker* worker = m_worker;
    post([worker, run, format = capture->format()] { worker->begin(run, format); });
    connect(capture, &AudioCapture::captured, this, [this, worker, run](const QByteArray& pcm) {
        post([worker, run, pcm] { worker->feed(run, pcm); });
    });
    connect(capture, &AudioCapture::ended, this,
            [this, worker, run] { post([worker, run] { worker->end(run); }); });
    // Capture failures pass straight through with no run check; stop() disconnects them.
    connect(capture, &AudioCapture::failed, this, &SpeechRecognizer::failed);
    return std::nullopt;
}

void PocketSphinxRecognizer::stop() {
    // Advancing even with no capture makes any work still queued for the last run stale.
    ++*m_run;
    if (!m_capture) return;
    // Stop may be reached from one of the capture's own signals, so it goes away later.
    m_capture->disconnect(this);
    m_capture->stop();
    m_capture->deleteLater();
    m_capture = nullptr;
}

} // namespace nimbral
