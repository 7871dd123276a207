#pragma once

#include <QString>

namespace nimbral::SpeechTexts {

// Every user-visible text about speech, together, since some name what has to be installed.
inline const QString recognitionUnavailable =
    QStringLiteral("Speech recognition isn't available right now. Install the pocketsphinx-en-us package.");
inline const QString noMicrophone = QStringLiteral("No microphone input was found.");
// Followed by the reason the audio system gives.
inline const QString microphoneFailed = QStringLiteral("Couldn't start the microphone: ");

} // namespace nimbral::SpeechTexts
