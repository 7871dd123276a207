#include "speech/FliteVoice.h"

#include "speech/QtSpeechSynthesizer.h"

#include <QMutex>
#include <cmath>

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_slt(const char* voxdir);
void unregister_cmu_us_slt(cst_voice* voice);
}

namespace nimbral::FliteVoice {
namespace {

// The voice's features are changed for every text, so texts are spoken one at a time.
QMutex& voiceLock() {
    static QMutex lock;
    return lock;
}

// The voice for one text. Loaded afresh each time: its data is shared with any other user of the
// same voice library in the process (Qt's flite engine), which frees it when it lets its voice go.
struct LoadedVoice {
    LoadedVoice() {
        static const int initialised = flite_init();
        Q_UNUSED(initialised);
        voice = register_cmu_us_slt(nullptr);
    }
    ~LoadedVoice() {
        if (voice) unregister_cmu_us_slt(voice);
    }
    cst_voice* voice = nullptr;
};

} // namespace

double durationStretch(double rate) {
    // Each step of Qt's rate scale (the same scale the other engines are given) halves or doubles
    // the pace.
    return std::pow(2.0, -QtSpeechSynthesizer::qtRate(rate));
}

SynthesizedSpeech synthesize(const QString& text, double rate) {
    QMutexLocker locker(&voiceLock());
    const LoadedVoice loaded;
    cst_voice* v = loaded.voice;
    if (!v) return {};
    feat_set_float(v->features, "duration_stretch", float(durationStretch(rate)));
    cst_wave* wave = flite_text_to_wave(text.toUtf8().constData(), v);
    if (!wave) return {};
    SynthesizedSpeech speech;
    speech.sampleRate = cst_wave_sample_rate(wave);
    const int channels = std::max(1, cst_wave_num_channels(wave));
    const int frames = cst_wave_num_samples(wave);
    speech.samples.resize(qsizetype(frames) * 2);
    auto* out = reinterpret_cast<qint16*>(speech.samples.data());
    // Only the first channel; the voice is mono.
    for (int i = 0; i < frames; ++i)
        out[i] = cst_wave_samples(wave)[i * channels];
    delete_wave(wave);
    return speech;
}

} // namespace nimbral::FliteVoice
