#pragma once

#include <QString>

namespace nimbral::test {

// pocketsphinx-testdata's recordings.
inline const QString testData = QStringLiteral(NIMBRAL_POCKETSPHINX_TESTDATA);
// "go forward ten meters", as headerless 16 kHz mono samples.
inline const QString goForward = testData + QStringLiteral("/goforward.raw");

// The words PocketSphinx gives for the first stretch of speech in headerless 16 kHz samples, with
// the packaged US English model, fed in blocks of 2048 samples as its own command-line tool reads.
QString engineWords(const QString& rawFile);

} // namespace nimbral::test
