#pragma once

#include "speech/SpeechRecognizer.h"
#include "speech/SphinxDecoder.h"

#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>

namespace nimbral {

class AudioCapture;
class RecognitionWorker;

// Dictation through PocketSphinx's US English model, fed from the default input device, or from the
// recording that NIMBRAL_AUDIO_INPUT names (WAV of 16-bit PCM, or headerless 16 kHz mono samples).
// Decoding runs on a thread of its own; results come back to the recogniser's thread.
class PocketSphinxRecognizer : public SpeechRecognizer {
    Q_OBJECT

public:
    explicit PocketSphinxRecognizer(QString modelFolder = SphinxDecoder::defaultModelFolder(),
                                    QObject* parent = nullptr);
    ~PocketSphinxRecognizer() override;

    bool isAvailable() const override;
    std::optional<QString> start() override;
    void stop() override;

private:
    static AudioCapture* makeCapture();
    template <class Work> void post(Work work);

    QString m_modelFolder;
    std::shared_ptr<std::atomic<quint64>> m_run;
    QThread m_thread;
    RecognitionWorker* m_worker;
    QPointer<AudioCapture> m_capture;
};

} // namespace nimbral
