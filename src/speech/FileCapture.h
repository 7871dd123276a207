#pragma once

#include "speech/AudioCapture.h"
#include "speech/AudioFile.h"

#include <QFile>
#include <QTimer>

namespace nimbral {

// A recording played into dictation in place of the microphone, as fast as the event loop takes it.
class FileCapture : public AudioCapture {
    Q_OBJECT

public:
    explicit FileCapture(QString path, QObject* parent = nullptr);

    std::optional<QString> start() override;
    void stop() override;
    QAudioFormat format() const override { return m_file.format; }

private:
    void deliverNext();

    QString m_path;
    AudioFile m_file;
    QFile m_reader;
    qint64 m_left = 0;
    QTimer m_pump;
};

} // namespace nimbral
