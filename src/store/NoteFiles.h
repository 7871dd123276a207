#pragma once

#include "model/Folder.h"
#include "model/Note.h"
#include "platform/FolderHandle.h"
#include "store/DiskSync.h"
#include "store/NoteVersions.h"
#include "store/NotesEncoder.h"

#include <QTimer>
#include <functional>
#include <optional>

namespace nimbral {

class UserDefaults;

// A store's two files, "notes.json" and "folders.json", in its data folder: reads them (taking the
// background preload when asked), keeps an unreadable file aside, writes both atomically, keeps
// rolling versions of them in the local folder, moves between the local and the synced folder,
// finds what other computers wrote into a synced folder, and runs the watch that looks for it.
// Files in the synced folder, and the folder itself, are never read or written through a link.
// Lives on the main thread; the work of a save may run elsewhere.
class NoteFiles {
public:
    // On `folder`, or on the data folder when none is given.
    NoteFiles(UserDefaults& defaults, const std::optional<QString>& folder);

    // Starts reading the data folder's notes file in the background, once per process.
    static void startPreload(UserDefaults& defaults);

    const QString& folder() const { return m_folder; }
    const QString& notesFile() const { return m_notesFile; }
    const QString& foldersFile() const { return m_foldersFile; }
    // Only files outside the local data folder are merged with what other computers wrote.
    bool isSynced() const;

    // The notes in the notes file; nothing when there is none or it cannot be read. A file that
    // exists but does not read or decode is set aside (UnreadableBackup); a local one is left for
    // the next save, a synced one holds saves until it reads.
    std::optional<QList<Note>> loadNotes(bool usePreload);
    // The folders in the folders file, none when it is missing; one that does not read or decode
    // is dealt with as the notes file is.
    QList<Folder> loadFolders();
    // Whether anything is under the notes file's name, readable or not.
    bool hasNotesFile() const;
    // The reason a save failed, or nothing when both files were written.
    using Write = std::function<std::optional<QString>()>;
    // Takes the notes and folders to save, and opens the folder they go to. The work returned keeps
    // a version when one is due, then writes both files, the folders only after the notes
    // succeeded; it gives the reason of a failure, which is also logged, or why saves are held. It
    // may run on another thread, but never beside another save of these files.
    Write save(const QList<Note>& notes, const QList<Folder>& folders);

    // Records what was just written or read as the state on disk, for synced files.
    void markSynced(const QList<Note>& notes, const QList<Folder>& folders);
    // The files when another computer changed them since; nothing for unsynced files.
    std::optional<DiskSync::State> changedOnDisk();
    DiskSync::Pulled merge(const DiskSync::State& disk, const QList<Note>& notes,
                           const QList<Folder>& folders);

    // Moves to the synced folder, made when missing, or back to the local folder, and keeps the
    // choice in the preferences; a message for the user when the synced folder cannot be used.
    std::optional<QString> switchSync(bool on);
    // Runs `check` every 5 s and whenever the application becomes active, for as long as these
    // files exist.
    void startSyncWatch(std::function<void()> check);

private:
    void useFolder(const QString& folder);
    // The folder, opened; nothing, with the reason in `error` and holding saves when it is the
    // synced folder, when it cannot be.
    std::optional<FolderHandle> openFolder(QString* error);
    void setAside(const FolderHandle& folder, const QString& name, const FileRead& file,
                  const QString& decodeError);
    // Where a save goes, found before its work runs: the folder, or why it could not be opened,
    // and why saves are held, if they are.
    struct Target {
        std::optional<FolderHandle> folder;
        QString openError;
        std::optional<QString> held;
    };
    // The work of a save: touches nothing but the encoder and the versions, which only saves use.
    std::optional<QString> write(const QList<Note>& notes, const QList<Folder>& folders, const Target& target);

    UserDefaults& m_defaults;
    QString m_folder;
    QString m_notesFile;
    QString m_foldersFile;
    NotesEncoder m_encoder;
    NoteVersions m_versions;
    DiskSync m_diskSync;
    QTimer m_syncWatch;
};

} // namespace nimbral
