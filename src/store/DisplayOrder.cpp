/*
 * Orders notes for display by stable-sorting small keys of pinned flag, `updated` date and
 * original index, then mapping the keys back to positions or note copies. `first` finds the
 * leading note with a linear scan that uses the same comparison.
 */
#include "store/DisplayOrder.h"

#include <algorithm>
#include <vector>

namespace nimbral {
namespace {

// Whether `a` is listed before `b`, for notes and for their sort keys alike.
template <class T> bool comesBefore(const T& a, const T& b) {
    // A pinned note comes before an unpinned one, whichever way round they appear.
    if (a.pinned != b.pinned) return a.pinned;
    // Strict greater-than makes equal dates a tie, so neither note comes before the other.
    return a.updated > b.updated;
}

} // namespace

std::vector<DisplayOrder::Key> DisplayOrder::keys(const QList<Note>& notes,
                                                  const std::function<bool(qsizetype)>& keep) {
    std::vector<Key> keys;
    keys.reserve(size_t(notes.size()));
    for (qsizetype i = 0; i < notes.size(); ++i)
        if (keep(i)) keys.push_back({notes[i].pinned, notes[i].updated, i});
    // With stable_sort, two unpinned notes updated at the same moment stay in the order they were
    // given.
    std::stable_sort(keys.begin(), keys.end(), comesBefore<Key>);
    return keys;
}

std::vector<qsizetype> DisplayOrder::order(const QList<Note>& notes,
                                           const std::function<bool(qsizetype)>& keep) {
    const std::vector<Key> keys = DisplayOrder::keys(notes, keep);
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
    // `keep` is adapted to an index test, so `order` never copies a note it rejects.
    const std::vector<qsizetype> positions = order(notes, [&](qsizetype i) { return keep(notes[i]); });
    QList<Note> out;
    out.reserve(qsizetype(positions.size()));
    for (const qsizetype i : positions)
        out.append(notes[i]);
    return out;
}

const Note* DisplayOrder::first(const QList<Note>& notes) {
    // The first of equals, as the stable sort keeps them.
    const auto found = std::min_element(notes.cbegin(), notes.cend(), comesBefore<Note>);
    // For an empty list, min_element returns the end, which becomes null.
    return found == notes.cend() ? nullptr : &*found;
}

} // namespace nimbral
