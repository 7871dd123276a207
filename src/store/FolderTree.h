#pragma once

#include "store/FolderItem.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace nimbral {

// A read-only index over a list of folders: each folder's children in name order, built once so
// that walking the whole tree costs one pass instead of one scan of the list per folder. Walks
// never visit a folder twice, so parent cycles in a file written elsewhere end them.
class FolderTree {
public:
    explicit FolderTree(const QList<Folder>& folders);

    // The first folder with this id.
    const Folder* folder(const std::optional<QUuid>& id) const;
    // The folders directly under `parent` (absent: the top level) in file-manager order:
    // case-insensitive, digit runs compared as numbers, equal names in list order.
    QList<Folder> childFolders(const std::optional<QUuid>& parent) const;
    bool hasChildren(const QUuid& id) const { return m_children.contains(id); }
    // `id` itself and every folder below it.
    QSet<QUuid> folderDescendants(const QUuid& id) const;
    // The subtree below `under` in display order, depth first; collapsed folders are not entered
    // when `onlyExpanded` is set.
    QList<FolderItem> folderTree(bool onlyExpanded, const std::optional<QUuid>& under, int startDepth) const;
    // The names from the folder up to, not including, `root`, top first, joined with " › ".
    QString path(const QUuid& id, const QUuid& root) const;

private:
    void appendSubtree(QList<FolderItem>& out, QList<bool>& visited, const std::optional<QUuid>& under,
                       int depth, bool onlyExpanded) const;
    const QList<qsizetype>* childIndexes(const std::optional<QUuid>& parent) const;

    QList<Folder> m_folders; // shared with the store's list, not copied
    QHash<QUuid, qsizetype> m_firstIndex;
    QList<qsizetype> m_topLevel;               // indexes into m_folders, sorted by name
    QHash<QUuid, QList<qsizetype>> m_children; // by parent id, sorted by name
};

} // namespace nimbral
