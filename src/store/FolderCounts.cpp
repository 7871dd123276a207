/*
 * Counts the notes per folder once, at construction, and answers each query from those counts,
 * using the tree to add up descendants for totals.
 */
#include "store/FolderCounts.h"

namespace nimbral {

FolderCounts::FolderCounts(const QList<Note>& notes, FolderTree tree)
    : m_tree(std::move(tree)) {
    for (const Note& note : notes) {
        if (note.folderID)
            ++m_direct[*note.folderID];
        else
            ++m_unfiled;
    }
}

int FolderCounts::noteCount(const std::optional<QUuid>& id) const {
    // QHash::value gives 0 for a folder that holds no notes directly.
    return id ? m_direct.value(*id) : m_unfiled;
}

int FolderCounts::totalNoteCount(const QUuid& id) const {
    int total = 0;
    for (const QUuid& folder : m_tree.folderDescendants(id))
        total += m_direct.value(folder);
    return total;
}

} // namespace nimbral
