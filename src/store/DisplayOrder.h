#pragma once

#include "model/Note.h"

#include <functional>
#include <vector>

namespace nimbral {

// The order of the notes list: pinned notes first, then the latest `updated` first; notes that tie
// keep their order in the list given.
struct DisplayOrder {
    static QList<Note> sorted(const QList<Note>& notes);
    // Only the notes `keep` accepts, without copying the others first.
    static QList<Note> sorted(const QList<Note>& notes, const std::function<bool(const Note&)>& keep);
    // The note that sorts first, found without copying any note; null for no notes.
    static const Note* first(const QList<Note>& notes);
    // The positions in `notes` of those `keep` accepts, in display order. Small keys are sorted
    // rather than whole notes, so thousands of notes sort in about a millisecond.
    static std::vector<qsizetype> order(const QList<Note>& notes, const std::function<bool(qsizetype)>& keep);
};

} // namespace nimbral
