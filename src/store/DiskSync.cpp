#include "store/DiskSync.h"

#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "store/Merge.h"

namespace nimbral {

void DiskSync::markSynced(const QString& notesFile, const QList<Note>& notes, const QList<Folder>& folders) {
    m_base = SyncBase::of(notes, folders);
    m_diskDate = ModificationDate::of(notesFile);
}

std::optional<DiskSync::State> DiskSync::changedState(const QString& notesFile, const QString& foldersFile) {
    const auto date = ModificationDate::of(notesFile);
    if (!date) return std::nullopt;
    if (date == m_diskDate && !copiesAppeared(notesFile)) return std::nullopt;

    const auto notesBytes = AtomicFile::read(notesFile);
    if (!notesBytes) return std::nullopt;
    auto notes = m_diskNotes.decode(*notesBytes);
    if (!notes.value) return std::nullopt;

    State state{*date, std::move(*notes.value), std::nullopt, ConflictCopies::beside(notesFile)};
    if (const auto foldersBytes = AtomicFile::read(foldersFile))
        state.folders = NoteJson::decodeFolders(*foldersBytes).value;
    return state;
}

DiskSync::Pulled DiskSync::merge(const State& disk, const QList<Note>& notes, const QList<Folder>& folders) {
    // Conflict copies mean two computers wrote side by side from a state this store may never have
    // seen: the file and the copies need not descend from the base, and merging against it would
    // take this store's own displaced edits for unchanged ones and drop them. Without a trustworthy
    // base the merge unites both sides and lets the later edit win.
    static const SyncBase noBase;
    const bool conflicted = !disk.copies.isEmpty();
    const SyncBase& base = conflicted ? noBase : m_base;

    Pulled pulled;
    pulled.notes = mergeNotes(base.notes, notes, disk.notes);
    for (const QList<Note>& version : disk.copies.readable)
        pulled.notes = mergeNotes(base.notes, pulled.notes, version);
    pulled.differsFromDisk = pulled.notes != disk.notes || conflicted;

    if (disk.folders) {
        pulled.folders = mergeFolders(base.folders, folders, *disk.folders);
        pulled.differsFromDisk |= pulled.folders != *disk.folders;
        m_base.folders = SyncBase::keyed(*disk.folders);
        m_diskDate = disk.date;
    } else {
        pulled.folders = folders;
    }
    m_base.notes = SyncBase::keyed(disk.notes);
    shareEqualNotes(pulled.notes);
    disk.copies.resolve();
    return pulled;
}

bool DiskSync::copiesAppeared(const QString& notesFile) {
    const QString folder = ConflictCopies::folderOf(notesFile);
    const auto folderDate = ModificationDate::of(folder);
    if (!folderDate || folderDate == m_folderDate) return false;
    // Read before the folder is dated again and listed: a copy added later in the clock step the
    // folder was dated in would leave its date as it is, so such a date is not kept.
    const ModificationDate lookedAt = ModificationDate::fileClockNow();
    const auto settledDate = ModificationDate::of(folder);
    if (ConflictCopies::anyBeside(notesFile)) return true;
    m_folderDate = settledDate < lookedAt ? settledDate : std::nullopt;
    return false;
}

void DiskSync::shareEqualNotes(const QList<Note>& merged) {
    const auto byID = firstByID(
        merged, [](const Note& note) { return note.id; }, [](const Note& note) { return &note; });
    for (Note& note : m_base.notes)
        if (const Note* same = SyncBase::equalCopy(note, byID)) note = *same;
    m_diskNotes.share(byID);
}

QList<Note> DiskSync::mergeNotes(const QHash<QUuid, Note>& base, const QList<Note>& local,
                                 const QList<Note>& remote) {
    return nimbral::merge(
        base, local, remote, [](const Note& note) { return note.id; },
        [](const Note& l, const Note& r) { return l.updated >= r.updated; });
}

QList<Folder> DiskSync::mergeFolders(const QHash<QUuid, Folder>& base, const QList<Folder>& local,
                                     const QList<Folder>& remote) {
    return nimbral::merge(
        base, local, remote, [](const Folder& folder) { return folder.id; },
        [](const Folder&, const Folder&) { return true; });
}

} // namespace nimbral
