/*
 * Keeps the sorted keys of a whole note list and reuses them while the same shared list data comes
 * back, filtering a copy on each call.
 */
#include "store/DisplayOrderCache.h"

namespace nimbral {

std::vector<DisplayOrder::Key> DisplayOrderCache::order(const QList<Note>& notes,
                                                        const std::function<bool(qsizetype)>& keep) {
    // Rebuilds on a new data pointer, a new size or an empty cache, so an empty list is sorted
    // again on each call.
    if (notes.constData() != m_notes.constData() || notes.size() != m_notes.size() || m_all.empty()) {
        m_all = DisplayOrder::keys(notes, [](qsizetype) { return true; });
        m_notes = notes;
    }
    std::vector<DisplayOrder::Key> kept;
    kept.reserve(m_all.size());
    // Filtering keys that are already sorted keeps their order.
    for (const DisplayOrder::Key& key : m_all)
        if (keep(key.index)) kept.push_back(key);
    return kept;
}

} // namespace nimbral
