#pragma once

namespace nimbral {
class Prefs;
class UserDefaults;
} // namespace nimbral

namespace nimbral::AppSettings {

// The process's user defaults, in the user's file, and the preferences over them. Made on first
// use and kept for the life of the process; everything below the application shell is handed the
// ones it works with instead.
UserDefaults& userDefaults();
Prefs& prefs();

} // namespace nimbral::AppSettings
