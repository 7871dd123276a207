#pragma once

#include <QString>
#include <optional>

namespace nimbral::PrivateFolder {

// A folder named `name` that only this user can enter, for files handed to other programs: inside
// XDG_RUNTIME_DIR when the session has one, else "<name>-<uid>" under the temporary directory,
// which every user shares. Made with mode 0700; nothing when it cannot be made, or when a folder
// of that name is a link, belongs to another user or lets others in.
std::optional<QString> make(const QString& name);

} // namespace nimbral::PrivateFolder
