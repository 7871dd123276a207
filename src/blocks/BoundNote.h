#pragma once

#include "model/Note.h"

#include <functional>

namespace nimbral {

// A two-way binding that presents some content as a note: a stored note of its own kind, or a
// structured block of a text note presented as one. A structured view reads and writes only its own
// fields of the note it is given; whoever made the binding decides where the change goes.
struct BoundNote {
    std::function<Note()> get;
    std::function<void(const Note&)> set;

    // Reads the note, applies `change` and writes it back only when something changed, so an edit
    // that changes nothing causes no store update and no save.
    void edit(const std::function<void(Note&)>& change) const;
};

} // namespace nimbral
