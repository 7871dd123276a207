#pragma once

#include "platform/FileRead.h"
#include "platform/ModificationDate.h"
#include "store/ConflictCopies.h"
#include "store/DiskNotes.h"
#include "store/SyncBase.h"

namespace nimbral {

class FolderHandle;

// The disk side of a synced store: what the files held when this store last read or wrote them,
// and how the files on disk now are merged into the store's notes and folders. Another computer's
// write shows in the modification date of "notes.json", or, when a sync client kept a conflict copy,
// in that of the folder the copy appeared in.
class DiskSync {
public:
    // The files as a pull found them.
    struct State {
        ModificationDate date;
        QList<Note> notes;
        // Absent when "folders.json" did not read, for example because it has not arrived yet.
        std::optional<QList<Folder>> folders;
        ConflictCopies copies;
        // The files read again after they were unreadable: merged against an empty base.
        bool afterUnreadable = false;
    };

    struct Pulled {
        QList<Note> notes;
        QList<Folder> folders;
        // Memory now holds what the files do not, so the store should save.
        bool differsFromDisk = false;
    };

    // Records what the store just wrote (or read) as the state on disk; nothing while saves are held.
    void markSynced(const QString& notesFile, const QList<Note>& notes, const QList<Folder>& folders);

    // Why saves to the folder wait: a file there exists but does not read or decode, or the folder
    // is not one. Nothing is written over such a file, and it is read again once it changes.
    const std::optional<QString>& held() const { return m_held; }
    // Holds saves for `problem` until the files change and read.
    void hold(const QString& problem, const QString& notesFile, const QString& foldersFile);

    // The files when "notes.json" changed since this store last read or wrote it, or conflict copies
    // appeared beside it, and it decodes; otherwise nothing, after two attribute reads when neither
    // the file nor its folder changed. Files are read without following links; one that exists and
    // does not read or decode is set aside (UnreadableBackup) and holds saves.
    std::optional<State> changedState(const QString& notesFile, const QString& foldersFile);

    // Merges the files into the store's notes and folders, takes the files as the new base and
    // resolves the conflict copies. When there are conflict copies, the merge is against an empty
    // base (both sides united, the later edit wins), since neither file need descend from the base.
    // A pull that could not read the folders leaves them as they are and keeps the old date, so the
    // next check tries the folders again.
    Pulled merge(const State& disk, const QList<Note>& notes, const QList<Folder>& folders);

    // Of two changed notes the later edit wins, on equal times this side's; of two changed folders
    // this side's always does.
    static QList<Note> mergeNotes(const QHash<QUuid, Note>& base, const QList<Note>& local,
                                  const QList<Note>& remote);
    static QList<Folder> mergeFolders(const QHash<QUuid, Folder>& base, const QList<Folder>& local,
                                      const QList<Folder>& remote);

private:
    // The base and the remembered file take the merged notes' copies of equal notes, so that the
    // next pull compares them in constant time.
    void shareEqualNotes(const QList<Note>& merged);
    // Whether a sync client left conflict copies since the last look, which it may do without
    // changing "notes.json" in a way its date shows: the file that won stays as it was, and the
    // file put in on the other computer keeps its date, which can equal this store's own write
    // to the nanosecond since file dates advance in steps of milliseconds.
    bool copiesAppeared(const QString& notesFile);

    void holdUnreadable(const FolderHandle& folder, const QString& name, const FileRead& file,
                        const QString& decodeError, const QString& notesFile, const QString& foldersFile);

    struct FileDates {
        std::optional<ModificationDate> notes;
        std::optional<ModificationDate> folders;
        bool operator==(const FileDates&) const = default;
    };

    SyncBase m_base;
    std::optional<QString> m_held;
    FileDates m_heldDates;
    std::optional<ModificationDate> m_diskDate;
    // The folder's date when this store last found no conflict copies in it; never taken after its
    // own writes or pulls, so a copy arriving just after one is still looked for.
    std::optional<ModificationDate> m_folderDate;
    DiskNotes m_diskNotes;
};

} // namespace nimbral
