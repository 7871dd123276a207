/*
 * Edits a copy of the bound note and calls set only when the copy differs.
 */
#include "blocks/BoundNote.h"

namespace nimbral {

void BoundNote::edit(const std::function<void(Note&)>& change) const {
    const Note before = get();
    Note after = before;
    change(after);
    if (after != before) set(after);
}

} // namespace nimbral
