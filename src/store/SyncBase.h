#pragma once

#include "model/Folder.h"
#include "model/Note.h"

#include <QHash>

namespace nimbral {

// The notes and folders as they were in the files the last time this store read or wrote them:
// the common ancestor of the next three-way merge.
struct SyncBase {
    QHash<QUuid, Note> notes;
    QHash<QUuid, Folder> folders;

    static SyncBase of(const QList<Note>& notes, const QList<Folder>& folders);
    // By id; of several records with one id the first counts.
    static QHash<QUuid, Note> keyed(const QList<Note>& notes);
    static QHash<QUuid, Folder> keyed(const QList<Folder>& folders);

    // The copy in `current` of a note equal to `note` when `note` does not share its data yet;
    // equal notes that share their data compare in constant time on the next pull.
    static const Note* equalCopy(const Note& note, const QHash<QUuid, const Note*>& current);
};

} // namespace nimbral
