#pragma once

#include "import/ImportedLibrary.h"
#include "store/PendingImport.h"

namespace nimbral {

class NoteStore;

// Where the notes read from folders of files go: their folders rebuilt from the top level, matched
// by name so a second import reuses them. A note whose identity or source is in the store already
// is counted and left out; the rest wait to be added in batches.
class LibraryPlacement : public PendingImport<Note> {
public:
    // Makes every folder the library names.
    LibraryPlacement(NoteStore& store, const ImportedLibrary& library);

    // The next batch's notes, each counted as added.
    QList<Note> nextBatch() { return takeBatch(); }

private:
    QUuid storeFolder(const QStringList& path);

    NoteStore& m_store;
};

} // namespace nimbral
