#pragma once

#include "model/Note.h"
#include "store/FolderTree.h"

namespace nimbral {

// How many notes each folder holds, counted in one pass over the notes so that a sidebar asking
// for every row's count does not walk all notes once per folder.
class FolderCounts {
public:
    FolderCounts(const QList<Note>& notes, FolderTree tree);

    // The notes directly in the folder; for an absent id, the unfiled notes.
    int noteCount(const std::optional<QUuid>& id) const;
    // The notes in the folder and in every folder below it.
    int totalNoteCount(const QUuid& id) const;

private:
    FolderTree m_tree;
    QHash<QUuid, int> m_direct;
    int m_unfiled = 0;
};

} // namespace nimbral
