#pragma once

#include "model/Note.h"

#include <functional>
#include <vector>

namespace nimbral {

// The order of the notes list: pinned notes first, then the latest `updated` first; notes that tie
// keep their order in the list given.
struct DisplayOrder {
    // What the order reads of a note at `index`, so that walking a sorted list reads no note.
    struct Key {
        bool pinned;
        Date updated;
        qsizetype index;
    };

    static QList<Note> sorted(const QList<Note>& notes);
    // Only the notes `keep` accepts, without copying the others first.
    static QList<Note> sorted(const QList<Note>& notes, const std::function<bool(const Note&)>& keep);
    // The note that sorts first, found without copying any note; null for no notes.
    static const Note* first(const QList<Note>& notes);
    // The positions in `notes` of those `keep` accepts, in display order. Small keys are sorted
    // rather than whole notes, so thousands of notes sort in about a millisecond.
    static std::vector<qsizetype> order(const QList<Note>& notes, const std::function<bool(qsizetype)>& keep);
    // The same order as keys.
    static std::vector<Key> keys(const QList<Note>& notes, const std::function<bool(qsizetype)>& keep);
};

} // namespace nimbral
