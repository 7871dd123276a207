/*
 * Finds where a recording's 16-bit samples lie without reading them. WAV files are walked chunk by
 * chunk until a checked "fmt " chunk has been seen and a "data" chunk follows. Any other file is
 * taken whole as 16 kHz mono 16-bit samples. Every failure comes back as text, and open puts the
 * path in front of it.
 */
#include "speech/AudioFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

namespace nimbral {
namespace {

constexpr quint16 pcmTag = 1;
constexpr quint16 extensibleTag = 0xFFFE;

struct Chunk {
    QByteArray id;
    qint64 offset = 0; // of the chunk's body
    qint64 size = 0;
};

// Reads the header of the chunk at the file's current position; none at the end of the file.
std::optional<Chunk> nextChunk(QFile& file) {
    const QByteArray header = file.read(8);
    if (header.size() < 8) return std::nullopt;
    // read has already moved past the 8-byte header, so pos() is the offset of the chunk's body.
    return Chunk{header.left(4), file.pos(), qFromLittleEndian<quint32>(header.constData() + 4)};
}

std::variant<QAudioFormat, QString> readFormat(const QByteArray& fmt) {
    if (fmt.size() < 16) return QCoreApplication::translate("AudioFile", "its format chunk is too short");
    const char* p = fmt.constData();
    quint16 tag = qFromLittleEndian<quint16>(p);
    const auto channels = qFromLittleEndian<quint16>(p + 2);
    const auto rate = qFromLittleEndian<quint32>(p + 4);
    const auto blockAlign = qFromLittleEndian<quint16>(p + 12);
    const auto bits = qFromLittleEndian<quint16>(p + 14);
    // The extensible form names the real encoding in the first two bytes of its sub-format.
    if (tag == extensibleTag && fmt.size() >= 26) tag = qFromLittleEndian<quint16>(p + 24);
    if (tag != pcmTag || bits != 16) return QCoreApplication::translate("AudioFile", "it is not 16-bit PCM");
    if (channels != 1 && channels != 2)
        return QCoreApplication::translate("AudioFile", "it has %1 channels").arg(channels);
    if (rate < 1000 || rate > 384000)
        return QCoreApplication::translate("AudioFile", "its sample rate of %1 Hz is not usable").arg(rate);
    // A 16-bit frame holds two bytes per channel, so mono needs 2 and stereo 4.
    if (blockAlign != channels * 2)
        return QCoreApplication::translate("AudioFile", "its frame size does not match its format");
    QAudioFormat format;
    format.setSampleRate(int(rate));
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

std::variant<AudioFile, QString> openWav(QFile& file) {
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return QCoreApplication::translate("AudioFile", "it is not a WAV file");
    std::optional<QAudioFormat> format;
    while (std::optional<Chunk> chunk = nextChunk(file)) {
        // This is measured from the body, so it is the most the chunk can really hold.
        const qint64 remaining = file.size() - chunk->offset;
        if (chunk->id == "data") {
            if (!format)
                return QCoreApplication::translate("AudioFile", "its samples come before their format");
            // Recorders that never went back to fill in the size leave it too large; the file's end wins.
            qint64 size = std::min(chunk->size, remaining);
            // With stereo frames of 4 bytes, a size of 1001 becomes 1000.
            size -= size % format->bytesPerFrame();
            return AudioFile{file.fileName(), *format, chunk->offset, size};
        }
        // Only chunks other than "data" fail here; a "data" chunk that is too long was clamped
        // above.
        if (chunk->size > remaining)
            return QCoreApplication::translate("AudioFile", "a chunk runs past the end of the file");
        if (chunk->id == "fmt ") {
            std::variant<QAudioFormat, QString> read =
                readFormat(file.read(std::min<qint64>(chunk->size, 64)));
            if (auto* failure = std::get_if<QString>(&read)) return *failure;
            format = std::get<QAudioFormat>(read);
        }
        // Chunks are padded to an even length.
        if (!file.seek(chunk->offset + chunk->size + (chunk->size & 1))) break;
    }
    return QCoreApplication::translate("AudioFile", "it holds no samples");
}

} // namespace

std::variant<AudioFile, QString> AudioFile::open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return path + QStringLiteral(": ") + file.errorString();
    // A file named ".wav" without a RIFF header still goes to openWav and fails as not a WAV file.
    const bool isWav = path.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive) || file.peek(4) == "RIFF";
    if (isWav) {
        std::variant<AudioFile, QString> wav = openWav(file);
        if (auto* failure = std::get_if<QString>(&wav)) return path + QStringLiteral(": ") + *failure;
        return wav;
    }
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // The odd last byte is dropped to keep whole 2-byte frames; an empty file gives a size of 0
    // and no error.
    return AudioFile{path, format, 0, file.size() - file.size() % 2};
}

} // namespace nimbral
