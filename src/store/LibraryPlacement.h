#pragma once

#include "import/ImportedLibrary.h"
#include "store/ImportResult.h"

namespace nimbral {

class NoteStore;

// Where the notes read from folders of files go: their folders rebuilt from the top level, matched
// by name so a second import reuses them. A note whose identity or source is in the store already
// is counted and left out; the rest wait to be added in batches.
class LibraryPlacement {
public:
    static constexpr int batchSize = 15;

    // Makes every folder the library names.
    LibraryPlacement(NoteStore& store, const ImportedLibrary& library);

    bool isDone() const { return m_done == m_pending.size(); }
    int done() const { return int(m_done); }
    int total() const { return int(m_pending.size()); }
    const ImportResult& result() const { return m_result; }

    // The next batch's notes, each counted as added.
    QList<Note> nextBatch();

private:
    QUuid storeFolder(const QStringList& path);

    NoteStore& m_store;
    QList<Note> m_pending;
    qsizetype m_done = 0;
    ImportResult m_result;
};

} // namespace nimbral
