/*
 * Builds the merge ancestor by keying notes and folders by id, and finds the current copy a note
 * could share its data with.
 */
#include "store/SyncBase.h"

#include "store/Merge.h"

namespace nimbral {

SyncBase SyncBase::of(const QList<Note>& notes, const QList<Folder>& folders) {
    return {keyed(notes), keyed(folders)};
}

QHash<QUuid, Note> SyncBase::keyed(const QList<Note>& notes) {
    return firstByID(notes, [](const Note& note) { return note.id; });
}

QHash<QUuid, Folder> SyncBase::keyed(const QList<Folder>& folders) {
    return firstByID(folders, [](const Folder& folder) { return folder.id; });
}

const Note* SyncBase::equalCopy(const Note& note, const QHash<QUuid, const Note*>& current) {
    const Note* same = current.value(note.id);
    // Notes whose blocks are shared came from one copy already.
    if (!same || note.blocks.constData() == same->blocks.constData() || !(*same == note)) return nullptr;
    return same;
}

} // namespace nimbral
