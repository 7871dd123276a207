/*
 * Runs PocketSphinx directly on a headerless recording and returns the words of its first stretch
 * of speech, so that tests can compare the application's dictation with the engine's own result.
 */
#include "EngineWords.h"

#include <QFile>
#include <pocketsphinx.h>
#include <vector>

namespace nimbral::test {

QString engineWords(const QString& rawFile) {
    const QString models = QStringLiteral(NIMBRAL_POCKETSPHINX_MODELS) + QStringLiteral("/en-us");
    const QByteArray hmm = (models + "/en-us").toLocal8Bit(), lm = (models + "/en-us.lm.bin").toLocal8Bit(),
                     dict = (models + "/cmudict-en-us.dict").toLocal8Bit();
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(),
                                   "-dict", dict.constData(), "-logfn", "/dev/null", nullptr);
    ps_decoder_t* ps = ps_init(config);
    cmd_ln_free_r(config);
    QFile file(rawFile);
    // A decoder that failed to load, or a file that cannot be opened, gives a placeholder text
    // instead of words.
    if (!ps || !file.open(QIODevice::ReadOnly)) return QStringLiteral("<engine not loaded>");
    ps_start_utt(ps);
    bool started = false;
    QString words;
    std::vector<int16_t> block(2048);
    qint64 got;
    while ((got = file.read(reinterpret_cast<char*>(block.data()), qint64(block.size() * 2))) > 0) {
        ps_process_raw(ps, block.data(), size_t(got / 2), FALSE, FALSE);
        const bool inSpeech = ps_get_in_speech(ps);
        started = started || inSpeech;
        // Reading stops at the first block where speech had started and is no longer heard, so
        // later speech is ignored; if no speech is ever heard, the result is empty.
        if (started && !inSpeech) break;
    }
    ps_end_utt(ps);
    if (started) words = QString::fromUtf8(ps_get_hyp(ps, nullptr));
    ps_free(ps);
    return words;
}

} // namespace nimbral::test
