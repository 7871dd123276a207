#pragma once

#include <QString>

namespace nimbral {
class UserDefaults;
} // namespace nimbral

namespace nimbral::DataFolders {

// The preference that keeps the store in the synced folder.
inline const QString syncKey = QStringLiteral("iCloudSync");

// NIMBRAL_DATA when set, else "Nimbral" in $XDG_DATA_HOME (~/.local/share); computed once.
const QString& localFolder();

// Where the store keeps its files: the local folder, or the synced folder while syncing is on in
// `defaults` and a synced folder exists (the preference is turned off when it does not).
QString dataFolder(UserDefaults& defaults);

} // namespace nimbral::DataFolders
