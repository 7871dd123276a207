/*
 * Wraps a PocketSphinx decoder for continuous dictation. process() collects samples into blocks of
 * blockSamples, and each block is decoded and checked for speech. Once speech has started, the
 * first block without speech closes the utterance, reports its words as final and opens the next;
 * while speech goes on, the words so far are reported every few blocks when they change. end()
 * decodes the leftover samples and closes the last utterance. The constructor starts no utterance,
 * so restart() must run before process() decodes anything.
 */
#include "speech/SphinxDecoder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <pocketsphinx.h>

namespace nimbral {
namespace {

// Blocks of 128 ms, the size the engine's own command-line tool reads.
constexpr size_t blockSamples = 2048;
// Asking for the words so far costs a search back through the utterance, so it is done for every
// fourth block (about twice a second), not for each.
constexpr int blocksPerPartial = 4;

QString acousticModel(const QString& folder) {
    return folder + QStringLiteral("/en-us/en-us");
}
QString languageModel(const QString& folder) {
    return folder + QStringLiteral("/en-us/en-us.lm.bin");
}
QString dictionary(const QString& folder) {
    return folder + QStringLiteral("/en-us/cmudict-en-us.dict");
}

} // namespace

QString SphinxDecoder::defaultModelFolder() {
    return QStringLiteral(NIMBRAL_POCKETSPHINX_MODELS);
}

bool SphinxDecoder::hasModel(const QString& modelFolder) {
    // The mdef file inside the acoustic model folder stands for the whole acoustic model.
    return QFileInfo::exists(acousticModel(modelFolder) + QStringLiteral("/mdef")) &&
           QFileInfo::exists(languageModel(modelFolder)) && QFileInfo::exists(dictionary(modelFolder));
}

std::variant<std::unique_ptr<SphinxDecoder>, QString> SphinxDecoder::load(const QString& modelFolder) {
    if (!hasModel(modelFolder))
        return QCoreApplication::translate("SphinxDecoder", "no US English model in %1").arg(modelFolder);
    const QByteArray hmm = acousticModel(modelFolder).toLocal8Bit();
    const QByteArray lm = languageModel(modelFolder).toLocal8Bit();
    const QByteArray dict = dictionary(modelFolder).toLocal8Bit();
    // Logging goes to /dev/null to keep the engine's messages out of the output; the nullptr ends
    // the argument list.
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(),
                                   "-dict", dict.constData(), "-logfn", "/dev/null", nullptr);
    if (!config)
        return QCoreApplication::translate("SphinxDecoder", "the recogniser's settings were refused");
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!decoder)
        return QCoreApplication::translate("SphinxDecoder", "the model in %1 could not be loaded")
            .arg(modelFolder);
    return std::unique_ptr<SphinxDecoder>(new SphinxDecoder(decoder));
}

SphinxDecoder::SphinxDecoder(ps_decoder_s* decoder)
    : m_decoder(decoder) {}

SphinxDecoder::~SphinxDecoder() {
    // An utterance still open is closed before the decoder is freed.
    if (m_inUtterance) ps_end_utt(m_decoder);
    ps_free(m_decoder);
}

void SphinxDecoder::restart() {
    // Closes any open utterance and discards the previous run's leftover samples and partial
    // state.
    if (m_inUtterance) ps_end_utt(m_decoder);
    m_pending.clear();
    m_speechStarted = false;
    m_lastPartial.clear();
    m_blocksSincePartial = 0;
    // If ps_start_utt fails, m_inUtterance stays false and every block is skipped until the next
    // restart.
    m_inUtterance = ps_start_utt(m_decoder) >= 0;
}

SphinxDecoder::Heard SphinxDecoder::process(std::span<const int16_t> samples) {
    Heard heard;
    m_pending.insert(m_pending.end(), samples.begin(), samples.end());
    size_t used = 0;
    // Example: 5000 pending samples give two blocks (4096 samples) and keep 904 for the next call.
    for (; m_pending.size() - used >= blockSamples; used += blockSamples)
        processBlock(std::span(m_pending).subspan(used, blockSamples), heard);
    // Erasing once after the loop keeps the subspans valid while they are being decoded.
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(used));
    return heard;
}

void SphinxDecoder::processBlock(std::span<const int16_t> block, Heard& heard) {
    if (!m_inUtterance) return;
    // Decoded as one part of a longer utterance, with search enabled.
    ps_process_raw(m_decoder, block.data(), block.size(), FALSE, FALSE);
    const bool inSpeech = ps_get_in_speech(m_decoder);
    if (inSpeech) m_speechStarted = true;
    // Silence before any speech keeps the utterance open, so leading quiet never gives an empty
    // final.
    if (!m_speechStarted) return;
    if (!inSpeech) {
        ps_end_utt(m_decoder);
        heard.finals.append(hypothesis());
        heard.partial.reset();
        m_speechStarted = false;
        m_lastPartial.clear();
        m_blocksSincePartial = 0;
        // The next utterance opens at once so the following block is decoded.
        m_inUtterance = ps_start_utt(m_decoder) >= 0;
        return;
    }
    // With blocksPerPartial at 4, the 4th, 8th and 12th speech blocks ask for words, one request
    // every 512 ms.
    if (++m_blocksSincePartial < blocksPerPartial) return;
    m_blocksSincePartial = 0;
    // An unchanged hypothesis is not reported again.
    if (QString words = hypothesis(); words != m_lastPartial) {
        m_lastPartial = words;
        heard.partial = std::move(words);
    }
}

QList<QString> SphinxDecoder::end() {
    Heard heard;
    // The leftover, shorter than a block, is decoded on its own so its last samples count; any
    // final it yields comes before the closing one.
    if (!m_pending.empty()) processBlock(m_pending, heard);
    m_pending.clear();
    if (m_inUtterance) {
        ps_end_utt(m_decoder);
        m_inUtterance = false;
        // Words are reported only if speech began, so a silent run gives no finals.
        if (m_speechStarted) heard.finals.append(hypothesis());
    }
    // With m_inUtterance now false, process() does nothing until restart().
    m_speechStarted = false;
    return heard.finals;
}

QString SphinxDecoder::hypothesis() const {
    const char* words = ps_get_hyp(m_decoder, nullptr);
    // A null hypothesis becomes an empty string.
    return words ? QString::fromUtf8(words) : QString();
}

} // namespace nimbral
