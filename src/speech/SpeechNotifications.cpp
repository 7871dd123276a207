/*
 * Hands out one process-wide instance, created on the first call to shared().
 */
#include "speech/SpeechNotifications.h"

namespace nimbral {

SpeechNotifications& SpeechNotifications::shared() {
    static SpeechNotifications notifications;
    return notifications;
}

} // namespace nimbral
