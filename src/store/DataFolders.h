#pragma once

#include <QString>

namespace nimbral::DataFolders {

// NIMBRAL_DATA when set, else "Nimbral" in $XDG_DATA_HOME (~/.local/share); computed once.
const QString& localFolder();

// Where the store keeps its files: the local folder, or the synced folder while syncing is on
// and a synced folder exists (the preference is turned off when it does not).
QString dataFolder();

} // namespace nimbral::DataFolders
