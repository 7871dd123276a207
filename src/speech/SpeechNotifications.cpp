#include "speech/SpeechNotifications.h"

namespace nimbral {

SpeechNotifications& SpeechNotifications::shared() {
    static SpeechNotifications notifications;
    return notifications;
}

bool SpeechNotifications::post(const QString& name) {
    if (name == speakName)
        emit nimbralSpeak();
    else if (name == dictateName)
        emit nimbralDictate();
    else
        return false;
    return true;
}

} // namespace nimbral
