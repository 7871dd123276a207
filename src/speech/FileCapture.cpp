/*
 * Plays a recording as if it were the microphone. start opens the file through AudioFile, seeks to
 * its samples and runs a zero-interval timer. Each tick emits up to 4096 bytes as captured. When
 * the samples run out or a read returns nothing, it stops and emits ended.
 */
#include "speech/FileCapture.h"

#include "speech/SpeechTexts.h"

namespace nimbral {
namespace {

// About a tenth of a second of 16 kHz mono audio per turn of the event loop.
constexpr qint64 chunkBytes = 4096;

} // namespace

FileCapture::FileCapture(QString path, QObject* parent)
    : AudioCapture(parent)
    , m_path(std::move(path)) {
    m_pump.setInterval(0);
    connect(&m_pump, &QTimer::timeout, this, &FileCapture::deliverNext);
}

std::optional<QString> FileCapture::start() {
    // Stopping first means that starting again closes the reader and plays the file from its first
    // sample.
    stop();
    std::variant<AudioFile, QString> opened = AudioFile::open(m_path);
    if (auto* failure = std::get_if<QString>(&opened)) return SpeechTexts::microphoneFailed() + *failure;
    m_file = std::get<AudioFile>(opened);
    m_reader.setFileName(m_file.path);
    if (!m_reader.open(QIODevice::ReadOnly) || !m_reader.seek(m_file.dataOffset))
        return SpeechTexts::microphoneFailed() + m_path + QStringLiteral(": ") + m_reader.errorString();
    m_left = m_file.dataSize;
    m_pump.start();
    return std::nullopt;
}

void FileCapture::stop() {
    m_pump.stop();
    m_reader.close();
}

void FileCapture::deliverNext() {
    // m_left caps each read at the data chunk's size, so chunks after the samples are never sent.
    const QByteArray bytes = m_reader.read(std::min(chunkBytes, m_left));
    m_left -= bytes.size();
    if (!bytes.isEmpty()) emit captured(bytes);
    // An empty read, from an error or an early end of file, also ends playback; otherwise the
    // timer would fire forever.
    if (m_left > 0 && !bytes.isEmpty()) return;
    stop();
    emit ended();
}

} // namespace nimbral
