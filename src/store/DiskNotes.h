#pragma once

#include "model/Note.h"
#include "model/NoteJson.h"

#include <QByteArrayView>
#include <QHash>

namespace nimbral {

// Decodes "notes.json" for pulls, reusing the notes of the file it decoded last whose JSON text
// did not change: after another computer changed a few notes, only those are decoded again. The
// result is the same as decoding the whole file; the last file's bytes are kept for the comparison.
class DiskNotes {
public:
    Decoded<QList<Note>> decode(const QByteArray& bytes);

    // Lets the remembered notes share the store's copies of equal notes, so that comparing them
    // with the store's notes on the next pull costs no more than comparing pointers.
    void share(const QHash<QUuid, const Note*>& current);

    // The JSON text of each element of a top-level array of objects, found by their brackets and
    // strings alone; nothing when the text around the elements is not that of such an array. The
    // elements themselves are not checked: they are either known text or decoded in full.
    static std::optional<QList<QByteArrayView>> split(QByteArrayView json);

private:
    // A note's JSON text, hashed by its length and ends only: the start holds the id and the dates,
    // and the full text is still compared on a match.
    struct Text {
        QByteArrayView bytes;
        bool operator==(const Text& other) const { return bytes == other.bytes; }
        friend size_t qHash(const Text& text, size_t seed) {
            const qsizetype ends = std::min<qsizetype>(text.bytes.size(), 160);
            return qHashMulti(seed, text.bytes.size(), text.bytes.first(ends), text.bytes.last(ends / 4));
        }
    };

    void remember(const QByteArray& bytes, const QList<QByteArrayView>& pieces, const QList<Note>& notes);

    QByteArray m_lastFile;
    QHash<Text, Note> m_lastNotes; // by their JSON text inside m_lastFile
};

} // namespace nimbral
