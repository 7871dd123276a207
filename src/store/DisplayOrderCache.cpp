#include "store/DisplayOrderCache.h"

#include "store/DisplayOrder.h"

namespace nimbral {

std::vector<qsizetype> DisplayOrderCache::order(const QList<Note>& notes,
                                                const std::function<bool(qsizetype)>& keep) {
    if (notes.constData() != m_notes.constData() || notes.size() != m_notes.size() || m_all.empty()) {
        m_all = DisplayOrder::order(notes, [](qsizetype) { return true; });
        m_notes = notes;
    }
    std::vector<qsizetype> kept;
    kept.reserve(m_all.size());
    for (const qsizetype i : m_all)
        if (keep(i)) kept.push_back(i);
    return kept;
}

} // namespace nimbral
