#pragma once

#include "store/DisplayOrder.h"

#include <functional>
#include <vector>

namespace nimbral {

// The display order of the store's notes, kept until the list changes: filtering it keeps the
// order of what is kept, so a search keystroke over thousands of notes sorts nothing.
class DisplayOrderCache {
public:
    // The keys of the notes `keep` accepts, in display order.
    std::vector<DisplayOrder::Key> order(const QList<Note>& notes,
                                         const std::function<bool(qsizetype)>& keep);

private:
    // Holding the list keeps its data shared, so any change to it shows as another data pointer.
    QList<Note> m_notes;
    std::vector<DisplayOrder::Key> m_all;
};

} // namespace nimbral
