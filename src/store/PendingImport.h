#pragma once

#include "store/ImportResult.h"

#include <QList>

namespace nimbral {

// What an import found to add, handed out a batch at a time and counted in its result as it goes.
// The placements of each source build on it; ImportBatches drives them.
template <class Item> class PendingImport {
public:
    static constexpr int batchSize = 15;

    bool isDone() const { return m_done == m_pending.size(); }
    int done() const { return int(m_done); }
    int total() const { return int(m_pending.size()); }
    const ImportResult& result() const { return m_result; }

protected:
    // The next batch, each counted as added.
    QList<Item> takeBatch() {
        const qsizetype end = qMin(m_done + batchSize, m_pending.size());
        QList<Item> batch = m_pending.mid(m_done, end - m_done);
        m_result.added += int(batch.size());
        m_done = end;
        return batch;
    }

    QList<Item> m_pending;
    ImportResult m_result;

private:
    qsizetype m_done = 0;
};

} // namespace nimbral
