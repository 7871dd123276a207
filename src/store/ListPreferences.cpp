/*
 * Keeps the notes list's state in UserDefaults under two string keys. The selected note is stored
 * as UUID text, and the folder filter as its storage key.
 */
#include "store/ListPreferences.h"

#include "model/Uuid.h"
#include "platform/UserDefaults.h"

namespace nimbral {
namespace {

const QString selectedNoteKey = QStringLiteral("selectedNoteID");
const QString folderFilterKey = QStringLiteral("folderFilter");

} // namespace

std::optional<QUuid> ListPreferences::selectedID() const {
    const auto stored = m_defaults.get<QString>(selectedNoteKey);
    // Stored text that is not a UUID yields nothing through parseUuid.
    return stored ? parseUuid(*stored) : std::nullopt;
}

void ListPreferences::setSelectedID(const std::optional<QUuid>& id) {
    if (id)
        m_defaults.set(selectedNoteKey, uuidString(*id));
    else
        m_defaults.remove(selectedNoteKey);
}

FolderFilter ListPreferences::folderFilter() const {
    // A missing value goes straight to fromStorageKey, which decides the filter to use then.
    return FolderFilter::fromStorageKey(m_defaults.get<QString>(folderFilterKey));
}

void ListPreferences::setFolderFilter(const FolderFilter& filter) {
    m_defaults.set(folderFilterKey, filter.storageKey());
}

} // namespace nimbral
