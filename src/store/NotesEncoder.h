#pragma once

#include "model/Note.h"

#include <QByteArrayList>
#include <QHash>

namespace nimbral {

// Encodes the notes file, re-encoding only the notes that changed since the last call: each note's
// JSON is kept beside a copy of the note, and an unchanged note compares equal cheaply because it
// still shares its block list with that copy.
class NotesEncoder {
public:
    // The file as consecutive pieces, most of them shared with the cache rather than copied.
    QByteArrayList encode(const QList<Note>& notes);

private:
    struct Entry {
        Note note;
        QByteArray json;
    };
    QHash<QUuid, Entry> m_cache;
};

} // namespace nimbral
