/*
 * Converts a list filter to and from its stored string key, falling back to `all` for an absent or
 * unrecognised key.
 */
#include "store/FolderFilter.h"

#include "model/Uuid.h"

namespace nimbral {

QString FolderFilter::storageKey() const {
    switch (m_kind) {
    case Kind::folder:
        return uuidString(m_folderID);
    case Kind::all:
        return QStringLiteral("all");
    case Kind::unfiled:
        return QStringLiteral("unfiled");
    }
    // Reached only for a Kind value outside the three enumerators, which yields an empty key.
    return {};
}

FolderFilter FolderFilter::fromStorageKey(const std::optional<QString>& key) {
    if (!key) return all();
    // "all" needs no test of its own: it reaches the final fallback.
    if (*key == QLatin1String("unfiled")) return unfiled();
    // Any string that parses as a UUID becomes a folder filter, whether or not such a folder
    // exists.
    if (const auto id = parseUuid(*key)) return folder(*id);
    return all();
}

std::optional<QUuid> FolderFilter::folderID() const {
    if (m_kind != Kind::folder) return std::nullopt;
    return m_folderID;
}

} // namespace nimbral
