#include "store/NotesEncoder.h"

#include "model/NoteJson.h"

namespace nimbral {

QByteArray NotesEncoder::encode(const QList<Note>& notes) {
    QHash<QUuid, Entry> next;
    next.reserve(notes.size());
    qsizetype total = 2;
    QList<QByteArray> pieces; // shared with the cache, not copied
    pieces.reserve(notes.size());
    for (const Note& note : notes) {
        auto cached = m_cache.find(note.id);
        Entry entry = cached != m_cache.end() && cached->note == note
                          ? *cached
                          : Entry{note, NoteJson::encodeNote(note)};
        // Two notes with one id (possible in a file written elsewhere) each keep their own JSON.
        total += entry.json.size() + 1;
        pieces.append(entry.json);
        next.insert(next.contains(note.id) ? QUuid::createUuid() : note.id, std::move(entry));
    }
    QByteArray out;
    out.reserve(total);
    out.append('[');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) out.append(',');
        out.append(pieces[i]);
    }
    out.append(']');
    m_cache = std::move(next);
    return out;
}

} // namespace nimbral
