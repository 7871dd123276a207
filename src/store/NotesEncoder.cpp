#include "store/NotesEncoder.h"

#include "model/NoteJson.h"

namespace nimbral {

QByteArrayList NotesEncoder::encode(const QList<Note>& notes) {
    static const QByteArray open("["), comma(","), close("]");
    const quint64 pass = ++m_pass;
    QByteArrayList pieces;
    pieces.reserve(notes.size() * 2 + 1);
    pieces.append(open);
    qsizetype listed = 0;
    for (const Note& note : notes) {
        if (pieces.size() > 1) pieces.append(comma);
        Entry& entry = m_cache[note.id];
        if (entry.pass == pass) {
            // A second note with the same id (possible in a file written elsewhere) is not cached.
            pieces.append(NoteJson::encodeNote(note));
            continue;
        }
        if (entry.json.isEmpty() || !(entry.note == note)) {
            entry.note = note;
            entry.json = NoteJson::encodeNote(note);
        }
        entry.pass = pass;
        ++listed;
        pieces.append(entry.json);
    }
    pieces.append(close);
    // Notes that are gone leave the cache, so it never holds more than the list.
    if (m_cache.size() > listed)
        m_cache.removeIf([pass](const auto& item) { return item.value().pass != pass; });
    return pieces;
}

} // namespace nimbral
