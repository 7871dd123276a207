#pragma once

#include "store/FolderFilter.h"

#include <QUuid>
#include <optional>

namespace nimbral {

class UserDefaults;

// The selected note and the filter of the notes list as the user defaults keep them between
// launches: "selectedNoteID" (absent when nothing is selected) and "folderFilter".
class ListPreferences {
public:
    explicit ListPreferences(UserDefaults& defaults)
        : m_defaults(defaults) {}

    // Nothing when absent or not a UUID.
    std::optional<QUuid> selectedID() const;
    void setSelectedID(const std::optional<QUuid>& id);
    FolderFilter folderFilter() const;
    void setFolderFilter(const FolderFilter& filter);

private:
    UserDefaults& m_defaults;
};

} // namespace nimbral
