#pragma once

#include "model/Note.h"

#include <QByteArrayList>
#include <QHash>

namespace nimbral {

// Encodes the notes file, re-encoding only the notes that changed since the last call: each note's
// JSON is kept beside a copy of the note, and an unchanged note compares equal cheaply because it
// still shares its block list with that copy. The cache is updated in place, so a save after one
// edit allocates and copies nothing per unchanged note.
class NotesEncoder {
public:
    // The file as consecutive pieces, most of them shared with the cache rather than copied.
    QByteArrayList encode(const QList<Note>& notes);

private:
    struct Entry {
        Note note;
        QByteArray json;
        quint64 pass = 0; // the last call that listed the note
    };
    QHash<QUuid, Entry> m_cache;
    quint64 m_pass = 0;
};

} // namespace nimbral
