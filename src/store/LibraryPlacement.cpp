/*
 * Decides which imported notes join the store. It first gathers the ids and source ids already in
 * the store, then makes the library's folders through NoteStore::folderNamed. Duplicate notes are
 * counted and dropped. The rest get a fresh id when theirs clashes, are assigned their folder and
 * are queued in m_pending for PendingImport to hand out in batches.
 */
#include "store/LibraryPlacement.h"

#include "store/NoteStore.h"

#include <QSet>

namespace nimbral {

LibraryPlacement::LibraryPlacement(NoteStore& store, const ImportedLibrary& library)
    : m_store(store) {
    m_result.unreadable = library.unreadable;
    // Both sets also grow with the notes accepted below, so a note repeated within the library
    // itself is skipped too.
    QSet<QString> known;
    QSet<QUuid> ids;
    for (const Note& note : store.notes()) {
        ids.insert(note.id);
        if (note.sourceID) known.insert(*note.sourceID);
    }
    for (const QStringList& folder : library.folders)
        if (!folder.isEmpty()) storeFolder(folder);
    for (const ImportedLibrary::Entry& entry : library.notes) {
        Note note = entry.note;
        // A note exported from this library, or read from the same file before, is there already.
        if (ids.contains(note.id) && note.sourceID == note.id.toString(QUuid::WithoutBraces)) {
            ++m_result.alreadyThere;
            continue;
        }
        if (note.sourceID && known.contains(*note.sourceID)) {
            ++m_result.alreadyThere;
            continue;
        }
        // Any other id clash keeps both notes: the imported one gets a new id.
        if (ids.contains(note.id)) note.id = QUuid::createUuid();
        ids.insert(note.id);
        if (note.sourceID) known.insert(*note.sourceID);
        note.folderID = entry.folder.isEmpty() ? std::nullopt : std::optional(storeFolder(entry.folder));
        m_pending.append(std::move(note));
    }
}

QUuid LibraryPlacement::storeFolder(const QStringList& path) {
    std::optional<QUuid> parent;
    for (const QString& name : path)
        parent = m_store.folderNamed(name, parent);
    // Callers pass only non-empty paths, so the loop has set parent. Each step looks the name up
    // under the folder the previous step returned.
    return *parent;
}

} // namespace nimbral
