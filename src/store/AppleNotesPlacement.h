#pragma once

#include "import/AppleNotesFolder.h"
#include "model/Note.h"
#include "store/PendingImport.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace nimbral {

class NoteStore;

// An Apple note waiting to be made, with the folder it goes into.
struct AppleNotesPending {
    AppleNote note;
    QUuid folder;
};

// Where imported Apple notes go: folders rebuilt under "Apple Notes" (under a folder per account
// when several accounts have notes), matched by name so a second import reuses them; locked notes
// and notes imported before are counted, the rest wait to be made in batches.
class AppleNotesPlacement : public PendingImport<AppleNotesPending> {
public:
    // Makes the root folder and every folder a waiting note needs.
    AppleNotesPlacement(NoteStore& store, const QList<AppleNotesFolder>& folders);

    // The next batch's notes, text in the store's text size, each counted as added.
    QList<Note> nextBatch();

private:
    QUuid storeFolder(const AppleNotesFolder& folder);
    static Note makeNote(const AppleNotesPending& pending, double fontSize);

    NoteStore& m_store;
    bool m_severalAccounts = false;
    QHash<QString, AppleNotesFolder> m_byID; // the first folder of each identifier
    QHash<QString, QUuid> m_resolved;
};

} // namespace nimbral
