#pragma once

#include <QList>

namespace nimbral {

// Splits a list into consecutive chunks of `size` elements; the last chunk may be shorter.
template <class T> QList<QList<T>> chunked(const QList<T>& list, qsizetype size) {
    QList<QList<T>> chunks;
    if (size <= 0) return chunks;
    chunks.reserve((list.size() + size - 1) / size);
    for (qsizetype start = 0; start < list.size(); start += size)
        chunks.append(list.mid(start, size));
    return chunks;
}

} // namespace nimbral
