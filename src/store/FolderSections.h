#pragma once

#include "store/FolderTree.h"
#include "store/NoteSection.h"

namespace nimbral {

// The sections of a folder that has subfolders: the folder itself, then every folder below it in
// tree order, each with its own notes in the order given. The folder's section is titled with its
// name, the others with their path below it; folders without notes have no section.
QList<NoteSection> folderSections(const QList<Note>& sortedNotes, const FolderTree& tree, const QUuid& id);

} // namespace nimbral
