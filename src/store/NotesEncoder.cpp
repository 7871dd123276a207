#include "store/NotesEncoder.h"

#include "model/NoteJson.h"

namespace nimbral {

void NotesEncoder::start(const QList<Note>& notes, const QList<JsonRange>& ranges, FileSource file) {
    m_inSource.clear();
    m_inSource.reserve(notes.size());
    for (qsizetype i = 0; i < notes.size() && i < ranges.size(); ++i)
        if (!ranges[i].isEmpty()) m_inSource.insert(notes[i].id, {notes[i], ranges[i]});
    m_source = std::make_shared<const FileSource>(std::move(file));
}

bool NotesEncoder::sourceChanged() const {
    return m_source && !m_source->unchanged();
}

FilePieces NotesEncoder::encode(const QList<Note>& notes) {
    if (sourceChanged()) {
        m_source.reset();
        m_inSource.clear();
    }
    FilePieces pieces(m_source);
    QHash<QUuid, Entry> placed;
    placed.reserve(notes.size());
    pieces.append("[");
    qint64 copiedEnd = -1; // where the previous note ends in the source; -1 when it was encoded
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const Note& note = notes[i];
        const auto kept = m_inSource.constFind(note.id);
        const bool copy = kept != m_inSource.cend() && kept->note == note;
        // Items of an array one byte apart have a comma between them, which is copied along.
        if (copy && copiedEnd >= 0 && copiedEnd + 1 == kept->range.offset)
            pieces.copy(copiedEnd, 1);
        else if (i > 0)
            pieces.append(",");
        const qint64 offset = pieces.size();
        if (copy) {
            pieces.copy(kept->range.offset, kept->range.length);
            copiedEnd = kept->range.offset + kept->range.length;
        } else {
            pieces.appendWith([&note](QByteArray& out) { NoteJson::appendNote(out, note); });
            copiedEnd = -1;
        }
        // Of two notes with one id (possible in a file written elsewhere) the first is kept.
        if (!placed.contains(note.id)) placed.insert(note.id, {note, {offset, pieces.size() - offset}});
    }
    pieces.append("]");
    m_encoded = std::move(placed);
    return pieces;
}

void NotesEncoder::written(FileSource file) {
    m_source = std::make_shared<const FileSource>(std::move(file));
    m_inSource = std::move(m_encoded);
    m_encoded.clear();
}

} // namespace nimbral
