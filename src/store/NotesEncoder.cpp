#include "store/NotesEncoder.h"

#include "model/NoteJson.h"

namespace nimbral {

QByteArrayList NotesEncoder::encode(const QList<Note>& notes) {
    static const QByteArray open("["), comma(","), close("]");
    QHash<QUuid, Entry> next;
    next.reserve(notes.size());
    QByteArrayList pieces;
    pieces.reserve(notes.size() * 2 + 1);
    pieces.append(open);
    for (const Note& note : notes) {
        auto cached = m_cache.find(note.id);
        Entry entry = cached != m_cache.end() && cached->note == note
                          ? *cached
                          : Entry{note, NoteJson::encodeNote(note)};
        if (pieces.size() > 1) pieces.append(comma);
        pieces.append(entry.json);
        // Two notes with one id (possible in a file written elsewhere) each keep their own JSON.
        next.insert(next.contains(note.id) ? QUuid::createUuid() : note.id, std::move(entry));
    }
    pieces.append(close);
    m_cache = std::move(next);
    return pieces;
}

} // namespace nimbral
