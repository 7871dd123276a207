/*
 * Function-local statics build each object once, on first call, with initialisation the language
 * makes thread-safe. prefs() calls userDefaults() while being built, so the defaults are destroyed
 * after the preferences.
 */
#include "app/AppSettings.h"

#include "platform/UserDefaults.h"
#include "prefs/Prefs.h"

namespace nimbral::AppSettings {

UserDefaults& userDefaults() {
    static UserDefaults defaults(UserDefaults::userFile());
    return defaults;
}

Prefs& prefs() {
    static Prefs prefs(userDefaults());
    return prefs;
}

} // namespace nimbral::AppSettings
