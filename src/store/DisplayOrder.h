#pragma once

#include "model/Note.h"

#include <functional>

namespace nimbral {

// The order of the notes list: pinned notes first, then the latest `updated` first; notes that tie
// keep their order in the list given.
struct DisplayOrder {
    // Sorts small keys rather than whole notes, so a library of thousands of notes sorts in about a
    // millisecond.
    static QList<Note> sorted(const QList<Note>& notes);
    // Only the notes `keep` accepts, without copying the others first.
    static QList<Note> sorted(const QList<Note>& notes, const std::function<bool(const Note&)>& keep);
    // The note that sorts first, found without copying any note; null for no notes.
    static const Note* first(const QList<Note>& notes);
};

} // namespace nimbral
