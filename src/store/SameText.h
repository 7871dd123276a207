#pragma once

#include "model/Note.h"

namespace nimbral {

// Whether two versions of a note have the same title and plain text: the fields plain text is
// made from. Unchanged content still shares its lists and strings with a kept copy, so this costs
// a few pointer comparisons; caches of texts derived from a note use it to see any edit.
inline bool sameText(const Note& a, const Note& b) {
    return a.title == b.title && a.kind == b.kind && a.blocks == b.blocks && a.preview == b.preview &&
           a.checklist == b.checklist && a.columns == b.columns && a.nodes == b.nodes &&
           a.strokes.size() == b.strokes.size();
}

} // namespace nimbral
