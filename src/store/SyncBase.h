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

    // Replaces each note equal to one of `current` with that copy. Equal notes that share their
    // data compare in constant time, which keeps the comparisons of the next pull cheap.
    template <class Notes> static void shareEqual(Notes& notes, const QHash<QUuid, const Note*>& current) {
        for (Note& note : notes) {
            const Note* same = current.value(note.id);
            // Notes whose blocks are shared already came from one copy; assigning again only costs.
            if (same && note.blocks.constData() != same->blocks.constData() && *same == note) note = *same;
        }
    }
};

} // namespace nimbral
