#include "store/DisplayOrder.h"

#include <algorithm>
#include <vector>

namespace nimbral {

std::vector<qsizetype> DisplayOrder::order(const QList<Note>& notes,
                                           const std::function<bool(qsizetype)>& keep) {
    struct Key {
        bool pinned;
        Date updated;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(notes.size()));
    for (qsizetype i = 0; i < notes.size(); ++i)
        if (keep(i)) keys.push_back({notes[i].pinned, notes[i].updated, i});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.pinned != b.pinned) return a.pinned;
        return a.updated > b.updated;
    });
    std::vector<qsizetype> positions;
    positions.reserve(keys.size());
    for (const Key& key : keys)
        positions.push_back(key.index);
    return positions;
}

QList<Note> DisplayOrder::sorted(const QList<Note>& notes) {
    return sorted(notes, [](const Note&) { return true; });
}

QList<Note> DisplayOrder::sorted(const QList<Note>& notes, const std::function<bool(const Note&)>& keep) {
    const std::vector<qsizetype> positions = order(notes, [&](qsizetype i) { return keep(notes[i]); });
    QList<Note> out;
    out.reserve(qsizetype(positions.size()));
    for (const qsizetype i : positions)
        out.append(notes[i]);
    return out;
}

} // namespace nimbral
