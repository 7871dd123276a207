#include "store/DiskSync.h"

#include "base/SystemLog.h"
#include "model/NoteJson.h"
#include "platform/FolderHandle.h"
#include "store/Merge.h"
#include "store/SyncTexts.h"
#include "store/UnreadableBackup.h"

#include <QFileInfo>

namespace nimbral {

void DiskSync::markSynced(const QString& notesFile, const QList<Note>& notes, const QList<Folder>& folders) {
    // While a file is unreadable the base stays what the files last held, for the merge once it reads.
    if (m_held) return;
    m_base = SyncBase::of(notes, folders);
    m_diskDate = ModificationDate::of(notesFile);
}

void DiskSync::hold(const QString& problem, const QString& notesFile, const QString& foldersFile) {
    m_held = problem;
    m_heldDates = {ModificationDate::of(notesFile), ModificationDate::of(foldersFile)};
}

std::optional<DiskSync::State> DiskSync::changedState(const QString& notesFile, const QString& foldersFile) {
    if (m_held) {
        // An unreadable file is tried again only once it changed.
        if (FileDates{ModificationDate::of(notesFile), ModificationDate::of(foldersFile)} == m_heldDates)
            return std::nullopt;
    }
    const auto date = ModificationDate::of(notesFile);
    if (!date) return std::nullopt;
    if (!m_held && date == m_diskDate && !copiesAppeared(notesFile)) return std::nullopt;

    const QString folderPath = ConflictCopies::folderOf(notesFile);
    QString error;
    const auto folder = FolderHandle::open(folderPath, FolderHandle::Links::refuse, &error);
    if (!folder) {
        SystemLog::write(QStringLiteral("not using the synced folder %1: %2").arg(folderPath, error));
        hold(SyncTexts::savesHeld(SyncTexts::nimbralFolder(), error), notesFile, foldersFile);
        return std::nullopt;
    }
    const QString notesName = QFileInfo(notesFile).fileName();
    const FileRead notesRead = folder->read(notesName);
    if (!notesRead.exists()) return std::nullopt;
    Decoded<QList<Note>> notes;
    if (notesRead.isRead()) notes = m_diskNotes.decode(notesRead.bytes);
    if (!notes.value) {
        holdUnreadable(*folder, notesName, notesRead, notes.error, notesFile, foldersFile);
        return std::nullopt;
    }

    // A folders file that has not arrived yet is no reason to wait; one that does not read is.
    const QString foldersName = QFileInfo(foldersFile).fileName();
    const FileRead foldersRead = folder->read(foldersName);
    std::optional<QList<Folder>> folders;
    if (foldersRead.exists()) {
        Decoded<QList<Folder>> decoded;
        if (foldersRead.isRead()) decoded = NoteJson::decodeFolders(foldersRead.bytes);
        if (!decoded.value) {
            holdUnreadable(*folder, foldersName, foldersRead, decoded.error, notesFile, foldersFile);
            return std::nullopt;
        }
        folders = std::move(decoded.value);
    }
    State state{*date, std::move(*notes.value), std::move(folders), ConflictCopies::beside(notesFile),
                m_held.has_value()};
    m_held.reset();
    return state;
}

void DiskSync::holdUnreadable(const FolderHandle& folder, const QString& name, const FileRead& file,
                              const QString& decodeError, const QString& notesFile,
                              const QString& foldersFile) {
    const QString reason = UnreadableBackup::setAside(folder, name, file, decodeError);
    hold(SyncTexts::savesHeld(u'\u201C' + name + u'\u201D', reason), notesFile, foldersFile);
}

DiskSync::Pulled DiskSync::merge(const State& disk, const QList<Note>& notes, const QList<Folder>& folders) {
    // Conflict copies mean two computers wrote side by side from a state this store may never have
    // seen: the file and the copies need not descend from the base, and merging against it would
    // take this store's own displaced edits for unchanged ones and drop them. Without a trustworthy
    // base the merge unites both sides and lets the later edit win.
    // A file read again after it was unreadable need not descend from the base either: whoever wrote
    // it may have taken the unreadable file for no notes.
    static const SyncBase noBase;
    const bool conflicted = !disk.copies.isEmpty() || disk.afterUnreadable;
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
