/*
 * Decodes one run at a time on the worker's thread. begin loads the decoder on first use and makes
 * a converter for the capture's format, feed converts and decodes each chunk, and end flushes
 * converter and decoder and reports what remains. A run number differing from the shared counter
 * makes each step return without work.
 */
#include "speech/RecognitionWorker.h"

namespace nimbral {

RecognitionWorker::RecognitionWorker(QString modelFolder,
                                     std::shared_ptr<const std::atomic<quint64>> currentRun)
    : m_modelFolder(std::move(modelFolder))
    , m_currentRun(std::move(currentRun)) {}

void RecognitionWorker::begin(quint64 run, const QAudioFormat& format) {
    // Clearing the converter first means a stale or failed begin leaves isCurrent false, so that
    // run's feed and end do nothing.
    m_converter.reset();
    if (run != m_currentRun->load()) return;
    if (!m_decoder) {
        std::variant<std::unique_ptr<SphinxDecoder>, QString> loaded = SphinxDecoder::load(m_modelFolder);
        if (auto* failure = std::get_if<QString>(&loaded)) {
            emit failed(run, *failure);
            return;
        }
        m_decoder = std::move(std::get<std::unique_ptr<SphinxDecoder>>(loaded));
    }
    m_decoder->restart();
    m_converter.emplace(format);
}

void RecognitionWorker::feed(quint64 run, const QByteArray& pcm) {
    if (!isCurrent(run)) return;
    report(run, m_decoder->process(m_converter->convert(pcm)));
}

void RecognitionWorker::end(quint64 run) {
    if (!isCurrent(run)) return;
    SphinxDecoder::Heard heard = m_decoder->process(m_converter->finish());
    heard.finals.append(m_decoder->end());
    // A partial from the flushed samples is dropped, since end() has already closed the last
    // stretch as a final.
    heard.partial.reset();
    report(run, heard);
    m_converter.reset();
    // Sent after every final of this run.
    emit ended(run);
}

void RecognitionWorker::report(quint64 run, const SphinxDecoder::Heard& heard) {
    for (const QString& words : heard.finals)
        emit transcribed(run, words, true);
    if (heard.partial) emit transcribed(run, *heard.partial, false);
}

} // namespace nimbral
