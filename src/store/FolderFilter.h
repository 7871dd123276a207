#pragma once

#include <QString>
#include <QUuid>
#include <optional>

namespace nimbral {

// Which notes the list shows: one folder's, every note, or the notes outside any folder.
class FolderFilter {
public:
    enum class Kind { folder, all, unfiled };

    static FolderFilter folder(const QUuid& id) { return FolderFilter(Kind::folder, id); }
    static FolderFilter all() { return FolderFilter(Kind::all, {}); }
    static FolderFilter unfiled() { return FolderFilter(Kind::unfiled, {}); }

    // The stored form: "all", "unfiled" or the folder's UUID string. Anything unreadable is `all`.
    QString storageKey() const;
    static FolderFilter fromStorageKey(const std::optional<QString>& key);

    Kind kind() const { return m_kind; }
    // The folder's id when the kind is `folder`, else nothing.
    std::optional<QUuid> folderID() const;

    bool operator==(const FolderFilter&) const = default;

private:
    FolderFilter(Kind kind, const QUuid& id)
        : m_kind(kind)
        , m_folderID(id) {}

    Kind m_kind;
    QUuid m_folderID;
};

// Which column has the keyboard focus.
enum class Pane { folders, list, editor };

} // namespace nimbral
