#pragma once

#include "speech/AudioConverter.h"
#include "speech/SphinxDecoder.h"

#include <QAudioFormat>
#include <QObject>
#include <atomic>
#include <memory>
#include <optional>

namespace nimbral {

// The recogniser's side of dictation, on its own thread: converts captured audio and decodes it.
// Each dictation is a run with its own number; work for a run that is no longer the current one is
// dropped unread, so a stopped dictation costs nothing more.
class RecognitionWorker : public QObject {
    Q_OBJECT

public:
    RecognitionWorker(QString modelFolder, std::shared_ptr<const std::atomic<quint64>> currentRun);

    // Each runs on the worker's thread, queued in this order for one run.
    void begin(quint64 run, const QAudioFormat& format);
    void feed(quint64 run, const QByteArray& pcm);
    void end(quint64 run);

signals:
    void transcribed(quint64 run, const QString& text, bool isFinal);
    void ended(quint64 run);
    void failed(quint64 run, const QString& reason);

private:
    bool isCurrent(quint64 run) const { return run == m_currentRun->load() && m_decoder && m_converter; }
    void report(quint64 run, const SphinxDecoder::Heard& heard);

    QString m_modelFolder;
    std::shared_ptr<const std::atomic<quint64>> m_currentRun;
    // Loaded by the first dictation and kept, since loading takes about half a second.
    std::unique_ptr<SphinxDecoder> m_decoder;
    std::optional<AudioConverter> m_converter;
};

} // namespace nimbral
