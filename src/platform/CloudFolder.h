#pragma once

#include <QString>
#include <optional>

namespace nimbral::CloudFolder {

// The folder a sync client keeps in step across the user's computers: NIMBRAL_CLOUD when set,
// else the first that exists of the iCloud Drive, Nextcloud, Dropbox and Syncthing folders in the
// home folder. Nothing when none exists.
std::optional<QString> root();

// The folder "Nimbral" inside the cloud folder, where synced notes live.
std::optional<QString> nimbralFolder();

} // namespace nimbral::CloudFolder
