#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <functional>
#include <type_traits>

namespace nimbral {

// Builds a map from each id to `value(record)` in which the first record of the id counts, as in
// every id map of sync.
template <class Record, class IdOf, class ValueOf = std::identity>
auto firstByID(const QList<Record>& records, IdOf id, ValueOf value = {}) {
    using Key = std::decay_t<std::invoke_result_t<IdOf, const Record&>>;
    QHash<Key, std::decay_t<std::invoke_result_t<ValueOf, const Record&>>> map;
    map.reserve(records.size());
    for (const Record& record : records) {
        const Key key = id(record);
        if (!map.contains(key)) map.insert(key, value(record));
    }
    return map;
}

// Three-way merge of two lists of records against the state both started from. A change beats a
// deletion, a deletion beats an unchanged record, and of two changes `localWins(local, remote)`
// decides. The result holds the kept local records in local order, then the kept records that
// only the remote side has, in remote order.
template <class Record, class Key, class IdOf, class LocalWins>
QList<Record> merge(const QHash<Key, Record>& base, const QList<Record>& local, const QList<Record>& remote,
                    IdOf id, LocalWins localWins) {
    const QHash<Key, const Record*> remoteByID = firstByID(remote, id, [](const Record& r) { return &r; });
    QSet<Key> seen;
    seen.reserve(local.size());
    QList<Record> merged;
    merged.reserve(local.size() + remote.size());

    for (const Record& l : local) {
        const Key key = id(l);
        seen.insert(key);
        const auto b = base.constFind(key);
        const auto r = remoteByID.constFind(key);
        const bool hasBase = b != base.cend();
        const bool hasRemote = r != remoteByID.cend();

        if (hasRemote && l == **r) {
            merged.append(l);
        } else if (hasBase == hasRemote && (!hasBase || *b == **r)) {
            merged.append(l); // new here, or not changed there
        } else if (hasBase && *b == l) {
            if (hasRemote) merged.append(**r); // changed only there; absent means deleted there
        } else if (hasRemote) {
            merged.append(localWins(l, **r) ? l : **r);
        } else {
            merged.append(l); // changed here, deleted there: the change wins
        }
    }

    for (const Record& r : remote) {
        const Key key = id(r);
        if (seen.contains(key)) continue;
        seen.insert(key); // a later remote duplicate of this id does not count
        const auto b = base.constFind(key);
        if (b == base.cend() || !(*b == r))
            merged.append(r); // new there, or changed there after a deletion here
    }
    return merged;
}

} // namespace nimbral
