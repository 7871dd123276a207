#pragma once

#include "organize/OrganizeGroup.h"
#include "organizeview/OrganizeScope.h"
#include "organizeview/OrganizeUndo.h"

#include <QList>
#include <optional>

namespace nimbral {

class NoteStore;

// Organizing by content, through the store's public operations: the notes the open list offers,
// applying a proposal under `parent` (a child folder of the same name, ignoring case, is used rather
// than a new one), and undoing it. Undo leaves in place whatever changed since in a way that would
// lose a note or a folder's contents: a note is put back only into a folder that still exists, and a
// made folder goes only while it is empty.
OrganizeScope organizeScope(const NoteStore& store);
OrganizeUndo applyOrganize(NoteStore& store, const QList<OrganizeGroup>& groups,
                           const std::optional<QUuid>& parent);
void undoOrganize(NoteStore& store, const OrganizeUndo& undo);

} // namespace nimbral
