#pragma once

#include "model/Note.h"

namespace nimbral {

// One titled run of the notes list. A date section's id is its title; a folder section's id is
// the folder's UUID string.
struct NoteSection {
    QString id;
    QString title;
    QList<Note> notes;
    bool operator==(const NoteSection&) const = default;
};

} // namespace nimbral
