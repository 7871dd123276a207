/*
 * Store operations behind the organize sheet. organizeScope gathers the open folder's direct
 * notes; applyOrganize reuses or makes a child folder per group and moves every note in one
 * moveNotes call, recording where each note was; undoOrganize uses that record to move notes back
 * and then removes made folders left empty.
 */
#include "organizeview/OrganizeOperations.h"

#include "store/NoteStore.h"

#include <QCoreApplication>
#include <algorithm>

namespace nimbral {

OrganizeScope organizeScope(const NoteStore& store) {
    const std::optional<QUuid> parent = store.openFolder();
    // With no folder open the scope is the top level titled "Notes"; an open id the store can't
    // resolve is titled "Folder".
    OrganizeScope scope{QCoreApplication::translate("OrganizeScope", "Notes"), parent, {}};
    if (parent) {
        const std::optional<Folder> open = store.folder(parent);
        scope.title = open ? open->name : QCoreApplication::translate("OrganizeScope", "Folder");
    }
    // Only notes directly in the folder; notes in its subfolders are not sorted.
    for (const Note& note : store.sortedNotes())
        if (note.folderID == parent) scope.notes.append(note);
    return scope;
}

OrganizeUndo applyOrganize(NoteStore& store, const QList<OrganizeGroup>& groups,
                           const std::optional<QUuid>& parent) {
    // Taken before any move, so the record holds each note's folder as it was when applied.
    QHash<QUuid, std::optional<QUuid>> folderOf;
    for (const Note& note : store.notes())
        folderOf.insert(note.id, note.folderID);
    OrganizeUndo undo;
    QHash<QUuid, std::optional<QUuid>> moves;
    for (const OrganizeGroup& group : groups) {
        if (group.ids.isEmpty()) continue;
        // A folder made for an earlier group counts too: "Travel" and "travel" share one.
        std::optional<QUuid> target = store.childNamed(group.name, parent);
        if (!target) {
            target = store.addFolder(parent, group.name);
            undo.createdFolders.append(*target);
        }
        for (const QUuid& id : group.ids) {
            const auto was = folderOf.constFind(id);
            // A grouped id no longer in the store is skipped, neither moved nor recorded.
            if (was == folderOf.cend()) continue;
            // A note in two groups goes to the later group's folder, while the record still holds
            // its first folder, since folderOf is never updated.
            undo.moves.insert(id, *was);
            moves.insert(id, target);
        }
    }
    store.moveNotes(moves);
    return undo;
}

void undoOrganize(NoteStore& store, const OrganizeUndo& undo) {
    QHash<QUuid, std::optional<QUuid>> moves;
    for (auto move = undo.moves.cbegin(); move != undo.moves.cend(); ++move)
        // A folder removed since (on another computer) would hide the note; it stays where it is.
        if (!move.value() || store.folder(move.value())) moves.insert(move.key(), move.value());
    store.moveNotes(moves);
    const QList<Folder>& folders = store.folders();
    // A made folder stays when it holds notes or child folders, so undo never deletes anything
    // added to it since.
    for (const QUuid& id : undo.createdFolders) {
        const bool hasChildren =
            std::any_of(folders.cbegin(), folders.cend(), [&](const Folder& f) { return f.parent == id; });
        if (store.noteCount(id) == 0 && !hasChildren) store.deleteFolder(id);
    }
}

} // namespace nimbral
