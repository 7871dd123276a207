#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

struct ps_decoder_s;

namespace nimbral {

// PocketSphinx with its US English model, listening for one stretch of speech at a time: it finds
// where speech starts and where silence ends it, and reports the words heard so far as it goes.
class SphinxDecoder {
public:
    // What one piece of audio brought.
    struct Heard {
        QList<QString> finals;          // the words of each stretch that silence has ended
        std::optional<QString> partial; // new words so far in the stretch under way
    };

    // The folder of the packaged models, as the build found it.
    static QString defaultModelFolder();
    // Whether `modelFolder` holds the US English model.
    static bool hasModel(const QString& modelFolder);
    // Loads the model; returns why when it cannot.
    static std::variant<std::unique_ptr<SphinxDecoder>, QString> load(const QString& modelFolder);

    ~SphinxDecoder();
    SphinxDecoder(const SphinxDecoder&) = delete;
    SphinxDecoder& operator=(const SphinxDecoder&) = delete;

    // Forgets any stretch under way and listens afresh.
    void restart();
    // Feeds 16 kHz mono samples.
    Heard process(std::span<const int16_t> samples);
    // The audio has ended: the words of the stretches still held, the one under way included.
    QList<QString> end();

private:
    explicit SphinxDecoder(ps_decoder_s* decoder);
    // Feeds one block the size the decoder is fed in, so results do not depend on how audio arrived.
    void processBlock(std::span<const int16_t> block, Heard& heard);
    QString hypothesis() const;

    ps_decoder_s* m_decoder;
    std::vector<int16_t> m_pending;
    bool m_inUtterance = false;
    bool m_speechStarted = false;
    QString m_lastPartial;
    int m_blocksSincePartial = 0;
};

} // namespace nimbral
