#pragma once

#include <QByteArray>
#include <QString>

namespace nimbral {

// Speech made by flite's US English voice, as 16-bit mono samples.
struct SynthesizedSpeech {
    QByteArray samples;
    int sampleRate = 0;
};

// flite's US English voice, loaded once for the process. Synthesis may run on any thread, one text
// at a time.
namespace FliteVoice {

// The samples of `text` spoken at a reading speed of 0.3 (slow) to 0.7 (fast), 0.5 normal; empty
// samples when the voice cannot be loaded.
SynthesizedSpeech synthesize(const QString& text, double rate);
// How much longer than normal each sound lasts at a reading speed.
double durationStretch(double rate);

} // namespace FliteVoice
} // namespace nimbral
