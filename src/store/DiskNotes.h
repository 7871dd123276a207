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

    struct Piece {
        QByteArrayView text;
        bool sameAsLast = false; // the same text as the element at this position in `last`
    };
    // The JSON text of each element of a top-level array of objects, found by their brackets and
    // strings alone, or by matching the element at the same position of `last`; nothing when the
    // text around the elements is not that of such an array. The elements themselves are not
    // checked: they are either known text or decoded in full.
    static std::optional<QList<Piece>> split(QByteArrayView json, const QList<QByteArrayView>& last = {});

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

    // The remembered note with this text; another computer's edits leave the order of the notes
    // as it was, so most are found at their old position while splitting.
    const Note* known(qsizetype position, const Piece& piece);
    void remember(const QByteArray& bytes, const QList<Piece>& pieces, const QList<Note>& notes);
    void forget();

    QByteArray m_lastFile;
    QList<QByteArrayView> m_lastPieces; // each note's JSON text inside m_lastFile
    QList<Note> m_lastNotes;
    QHash<Text, qsizetype> m_lastPositions; // built when a note is not where it was
};

} // namespace nimbral
