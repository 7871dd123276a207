#pragma once

#include "model/Note.h"

#include <QByteArrayView>
#include <QHash>

namespace nimbral {

// Encodes the notes file, re-encoding only the notes that changed since the last call. Each note's
// JSON is kept beside a copy of the note (an unchanged note compares equal cheaply because it still
// shares its block list with that copy), inside a buffer of notes joined by commas as they stood in
// the file. Notes that are still neighbours in such a buffer go to the file as one piece: the
// kernel's cost of a write grows with the number of pieces, by about a microsecond each.
class NotesEncoder {
public:
    // The file as consecutive pieces, which stay valid until the next call.
    QList<QByteArrayView> encode(const QList<Note>& notes);

private:
    struct Entry {
        Note note;
        QByteArray buffer; // shared with the notes written in the same call
        qsizetype offset = 0;
        qsizetype length = 0;
        quint64 pass = 0; // the last call that listed the note
    };
    QHash<QUuid, Entry> m_cache;
    QList<QByteArray> m_fresh;  // the buffers the last call wrote, kept while its pieces are in use
    qsizetype m_liveBytes = 0;  // JSON of the notes in the last file
    qsizetype m_staleBytes = 0; // at most this much JSON in the buffers belongs to no note any more
    quint64 m_pass = 0;
};

} // namespace nimbral
