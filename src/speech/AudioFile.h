#pragma once

#include <QAudioFormat>
#include <QString>
#include <variant>

namespace nimbral {

// Where the samples of a recorded audio file are: a WAV file of 16-bit PCM (any rate, mono or
// stereo), or a headerless file of 16 kHz mono 16-bit samples.
struct AudioFile {
    QString path;
    QAudioFormat format;
    qint64 dataOffset = 0;
    qint64 dataSize = 0; // whole frames only

    // The file's layout, or why it cannot be read. A file is taken as WAV when its name ends in
    // ".wav" or it starts with "RIFF"; anything else as headerless samples.
    static std::variant<AudioFile, QString> open(const QString& path);
};

} // namespace nimbral
