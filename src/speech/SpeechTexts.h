#pragma once

#include <QCoreApplication>
#include <QString>

namespace nimbral::SpeechTexts {

// Every user-visible text about speech, together, since some name what has to be installed.
inline QString recognitionUnavailable() {
    return QCoreApplication::translate(
        "SpeechTexts",
        "Speech recognition isn't available right now. Install the pocketsphinx-en-us package.");
}

inline QString noMicrophone() {
    return QCoreApplication::translate("SpeechTexts", "No microphone input was found.");
}

// Followed by the reason the audio system gives.
inline QString microphoneFailed() {
    return QCoreApplication::translate("SpeechTexts", "Couldn't start the microphone: ");
}

} // namespace nimbral::SpeechTexts
