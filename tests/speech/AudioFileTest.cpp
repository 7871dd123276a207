/*
 * Checks AudioFile::open, which finds where the 16-bit samples of a RIFF WAVE file lie, or refuses
 * with a message that starts with the path. The helpers assemble little-endian headers and chunks
 * byte by byte. Each case writes its bytes to its own file in the temporary home and opens it. It
 * then compares the reported rate, channel count, data offset and size with the expected layout,
 * or expects a message when the case gives no rate.
 */
#include "speech/AudioFile.h"

#include "support/TempHome.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

QByteArray u16(quint16 v) {
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray u32(quint32 v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray chunk(const QByteArray& id, const QByteArray& body, std::optional<quint32> size = std::nullopt) {
    QByteArray c = id + u32(size.value_or(quint32(body.size()))) + body;
    // A chunk of odd length gets one zero byte of padding that its size field does not count.
    if (body.size() % 2) c.append('\0');
    return c;
}
QByteArray fmt(quint16 tag, quint16 channels, quint32 rate, quint16 bits, quint16 blockAlign) {
    return chunk("fmt ",
                 u16(tag) + u16(channels) + u32(rate) + u32(rate * blockAlign) + u16(blockAlign) + u16(bits));
}
QByteArray wav(const QByteArray& chunks) {
    // The RIFF size counts the four bytes of "WAVE" and every chunk after it.
    return "RIFF" + u32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

struct FileCase {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    // Expected layout, or none when the file is refused.
    std::optional<int> rate;
    int channels = 0;
    qint64 dataOffset = 0;
    qint64 dataSize = 0;
};

class AudioFileLayout : public testing::TestWithParam<FileCase> {};

TEST_P(AudioFileLayout, findsTheSamplesOrRefuses) {
    const FileCase& c = GetParam();
    const QString path =
        test::TempHome::instance().path() + QStringLiteral("/") + QString::fromUtf8(c.fileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();

    std::variant<AudioFile, QString> opened = AudioFile::open(path);
    // Refused layouts include 8-bit and float samples, three channels, a zero rate, a block align
    // too small for two 16-bit channels, data before the format chunk, a missing data chunk and a
    // chunk size reaching past the end of the file.
    if (!c.rate) {
        ASSERT_TRUE(std::holds_alternative<QString>(opened));
        EXPECT_TRUE(std::get<QString>(opened).startsWith(path + ": "))
            << std::get<QString>(opened).toStdString();
        return;
    }
    ASSERT_TRUE(std::holds_alternative<AudioFile>(opened)) << std::get<QString>(opened).toStdString();
    const AudioFile& audio = std::get<AudioFile>(opened);
    EXPECT_EQ(audio.format.sampleRate(), *c.rate);
    EXPECT_EQ(audio.format.channelCount(), c.channels);
    EXPECT_EQ(audio.format.sampleFormat(), QAudioFormat::Int16);
    EXPECT_EQ(audio.dataOffset, c.dataOffset);
    EXPECT_EQ(audio.dataSize, c.dataSize);
}

const QByteArray samples(400, '\x01');
const QByteArray monoFmt = fmt(1, 1, 16000, 16, 2);

// Offsets follow from the header sizes: 12 bytes of RIFF header, 24 for a plain format chunk and 8
// for the data chunk's own header give 44. The extensible format chunk has a 40-byte body, giving
// 68, and the three-byte LIST chunk takes 12 bytes with its padding, giving 56. A data size past
// the file's end is cut to the 400 bytes present, 402 bytes of 4-byte stereo frames are cut to 100
// whole frames, and 401 headerless bytes are read as 400 bytes of 16 kHz mono.
INSTANTIATE_TEST_SUITE_P(
    AudioFile, AudioFileLayout,
    testing::ValuesIn(std::vector<FileCase>{
        {"mono", "a.wav", wav(monoFmt + chunk("data", samples)), 16000, 1, 44, 400},
        {"stereo44k", "b.wav", wav(fmt(1, 2, 44100, 16, 4) + chunk("data", samples)), 44100, 2, 44, 400},
        {"extensiblePcm", "c.wav",
         wav(chunk("fmt ", u16(0xFFFE) + u16(1) + u32(48000) + u32(96000) + u16(2) + u16(16) + u16(22) +
                               u16(16) + u32(4) + u16(1) + QByteArray(14, '\x10')) +
             chunk("data", samples)),
         48000, 1, 68, 400},
        {"oddChunkBeforeDataIsPadded", "d.wav", wav(monoFmt + chunk("LIST", "abc") + chunk("data", samples)),
         16000, 1, 56, 400},
        {"oversizedDataRunsToTheEndOfTheFile", "e.wav", wav(monoFmt + chunk("data", samples, 0xFFFFFFFF)),
         16000, 1, 44, 400},
        {"partialFrameAtTheEndIsLeftOut", "f.wav",
         wav(fmt(1, 2, 16000, 16, 4) + chunk("data", samples + "xy")), 16000, 2, 44, 400},
        {"riffWithoutTheSuffix", "g.audio", wav(monoFmt + chunk("data", samples)), 16000, 1, 44, 400},
        {"headerlessSamples", "h.raw", samples + "z", 16000, 1, 0, 400},
        {"notRiff", "i.wav", QByteArray("RIFX") + QByteArray(40, '\0')},
        {"tooShort", "j.wav", QByteArray("RIFF")},
        {"notWave", "k.wav", "RIFF" + u32(4) + "AVI "},
        {"dataBeforeFormat", "l.wav", wav(chunk("data", samples) + monoFmt)},
        {"noDataChunk", "m.wav", wav(monoFmt)},
        {"eightBit", "n.wav", wav(fmt(1, 1, 16000, 8, 1) + chunk("data", samples))},
        {"floatSamples", "o.wav", wav(fmt(3, 1, 16000, 32, 4) + chunk("data", samples))},
        {"threeChannels", "p.wav", wav(fmt(1, 3, 16000, 16, 6) + chunk("data", samples))},
        {"zeroRate", "q.wav", wav(fmt(1, 1, 0, 16, 2) + chunk("data", samples))},
        {"frameSizeLies", "r.wav", wav(fmt(1, 2, 16000, 16, 2) + chunk("data", samples))},
        {"shortFormatChunk", "s.wav", wav(chunk("fmt ", u16(1) + u16(1)) + chunk("data", samples))},
        {"chunkPastTheEnd", "t.wav", wav(chunk("fmt ", monoFmt.mid(8), 0x7FFFFFF0) + chunk("data", samples))},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioFile, missingFileIsRefused) {
    const QString path = test::TempHome::instance().path() + QStringLiteral("/absent.wav");
    // A file that does not exist is refused like a malformed one, with a message in place of a
    // layout.
    ASSERT_TRUE(std::holds_alternative<QString>(AudioFile::open(path)));
}

} // namespace
} // namespace nimbral
