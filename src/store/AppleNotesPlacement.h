#pragma once

#include "import/AppleNotesFolder.h"
#include "model/Note.h"
#include "store/ImportResult.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace nimbral {

class NoteStore;

// Where imported Apple notes go: folders rebuilt under "Apple Notes" (under a folder per account
// when several accounts have notes), matched by name so a second import reuses them; locked notes
// and notes imported before are counted, the rest wait to be made in batches.
class AppleNotesPlacement {
public:
    static constexpr int batchSize = 15;

    // Makes the root folder and every folder a waiting note needs.
    AppleNotesPlacement(NoteStore& store, const QList<AppleNotesFolder>& folders);

    bool isDone() const { return m_done == m_pending.size(); }
    int done() const { return int(m_done); }
    int total() const { return int(m_pending.size()); }
    const ImportResult& result() const { return m_result; }

    // The next batch's notes, text in the store's text size, each counted as added.
    QList<Note> nextBatch();

private:
    struct Pending {
        AppleNote note;
        QUuid folder;
    };

    QUuid storeFolder(const AppleNotesFolder& folder);
    static Note makeNote(const Pending& pending, double fontSize);

    NoteStore& m_store;
    bool m_severalAccounts = false;
    QHash<QString, AppleNotesFolder> m_byID; // the first folder of each identifier
    QHash<QString, QUuid> m_resolved;
    QSet<QString> m_resolving; // the folders whose parents are being resolved
    QList<Pending> m_pending;
    qsizetype m_done = 0;
    ImportResult m_result;
};

} // namespace nimbral
