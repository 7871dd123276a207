#pragma once

#include "import/AppleNotesFolder.h"
#include "model/Folder.h"
#include "model/Note.h"
#include "platform/ModificationDate.h"
#include "store/Alert.h"
#include "store/AppleNotesDialogs.h"
#include "store/DisplayOrderCache.h"
#include "store/FolderCounts.h"
#include "store/FolderFilter.h"
#include "store/FolderItem.h"
#include "store/ImportResult.h"
#include "store/ListPreferences.h"
#include "store/Merge.h"
#include "store/NoteBinding.h"
#include "store/NoteChange.h"
#include "store/NoteFiles.h"
#include "store/NoteListing.h"
#include "store/NoteSearch.h"
#include "store/NoteSection.h"
#include "store/SaveQueue.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace nimbral {

class Prefs;
class UserDefaults;

// The one owner of the user's notes and folders while the program runs: loads the two data files,
// offers the operations the views call, and writes everything back at once or 0.8 s after the last
// change. Every published value has a change signal. Lives on the main thread. The user defaults
// keep the list's selection and filter and whether to sync; the preferences give the text size and
// where a new folder shows.
class NoteStore : public QObject {
    Q_OBJECT

public:
    // A store on `folder`, or on the data folder when none is given (then using the preload).
    NoteStore(UserDefaults& defaults, Prefs& prefs, const std::optional<QString>& folder = std::nullopt,
              QObject* parent = nullptr);
    ~NoteStore() override;

    // Starts reading the data folder's notes file in the background, once per process.
    static void startPreload(UserDefaults& defaults) { NoteFiles::startPreload(defaults); }

    // Published values.
    const QList<Note>& notes() const { return m_notes; }
    // Replaces the notes as a pull or an import does: a change from outside.
    void setNotes(QList<Note> notes);
    std::optional<QUuid> selectedID() const { return m_selectedID; }
    void setSelectedID(const std::optional<QUuid>& id);
    const QList<Folder>& folders() const { return m_folders; }
    void setFolders(QList<Folder> folders);
    std::optional<QUuid> editingFolder() const { return m_editingFolder; }
    void setEditingFolder(const std::optional<QUuid>& id);
    const QString& searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    const std::optional<QString>& activity() const { return m_activity; }
    void setActivity(const std::optional<QString>& activity);
    bool showOrganize() const { return m_showOrganize; }
    void setShowOrganize(bool show);
    Pane focusedPane() const { return m_focusedPane; }
    const FolderFilter& folderFilter() const { return m_folderFilter; }
    void setFolderFilter(const FolderFilter& filter);

    const QString& folderPath() const { return m_files.folder(); }
    const QString& fileURL() const { return m_files.notesFile(); }
    const QString& folderURL() const { return m_files.foldersFile(); }
    // Only a store whose files are outside the local data folder merges with the files on disk.
    bool isSynced() const { return m_files.isSynced(); }

    // Writes both files on this thread, after waiting for a save running in the background.
    void saveNow();
    // Writes both files on the save thread from the notes and folders as they are now; while a save
    // runs there, once more after it. The debounced and retried saves go this way.
    void saveInBackground();
    void scheduleSave();
    // Whether a change waits to be saved: a debounced save, or one more after the running one.
    bool hasPendingSave() const { return m_pendingSave.isActive() || m_saves.requested(); }
    bool isSaving() const { return m_saves.running(); }
    // What quitting and the system's sleep need: waits for a save running in the background, then
    // writes at once whatever waits to be saved or failed to be. With nothing waiting the files,
    // which already hold the notes, are left alone.
    void saveIfPending();
    // Why the last save failed; nothing once a save succeeded. A failed save is tried again on the
    // next change and every 30 s until one succeeds.
    const std::optional<QString>& saveFailure() const { return m_saveFailure; }

    QUuid add(NoteKind kind);
    // Inserts a new block into the selected text note after its block `after` (at the end when that
    // is not one of its blocks), with `tail` as the text block that follows; a selection that is
    // missing or of another kind gets a new text note instead, so an older note is never changed.
    // Pending editor text is written back first. Gives the new block's id.
    QUuid insertBlock(BlockKind kind, const std::optional<StyledText>& tail,
                      const std::optional<QUuid>& after);
    void deleteNote(const QUuid& id);
    void duplicate(const QUuid& id);
    void togglePin(const QUuid& id);
    std::optional<Note> selectedNote() const;
    // Pinned first, then the latest `updated` first; ties keep their order in `notes`.
    QList<Note> sortedNotes() const;
    NoteBinding binding(const QUuid& id) { return NoteBinding(this, id); }
    // Edits one block of a note in place, as its text view's typing does: only that block is copied
    // and compared, so a keystroke costs the same in a long note. A missing note or block, or an
    // edit that changes nothing, changes nothing.
    void editBlock(const QUuid& noteID, const QUuid& blockID, const std::function<void(Block&)>& edit);
    // Which column has the keyboard focus; views give up text focus when it is not the editor.
    void focus(Pane pane);

    // Folders, the sections of the notes list and search.
    std::optional<Folder> folder(const std::optional<QUuid>& id) const;
    QList<Folder> childFolders(const std::optional<QUuid>& parent) const;
    QSet<QUuid> folderDescendants(const QUuid& id) const;
    QList<FolderItem> folderTree(bool onlyExpanded, const std::optional<QUuid>& under = std::nullopt,
                                 int startDepth = 0) const;
    int noteCount(const std::optional<QUuid>& id) const;
    int totalNoteCount(const QUuid& id) const;
    // Every folder's counts at once, for views that show many of them.
    FolderCounts folderCounts() const;
    // The notes a filter selects, in display order; a folder's own notes, not its subfolders'.
    QList<Note> notes(const FolderFilter& filter) const;
    std::optional<QUuid> openFolder() const { return m_folderFilter.folderID(); }
    QString filterTitle() const;
    QString path(const QUuid& id, const QUuid& root) const;
    QUuid addFolder(const std::optional<QUuid>& parent, const QString& name);
    // The user's "New Folder": adds it, shows it and starts editing its name.
    void newFolder(const std::optional<QUuid>& parent);
    void moveNote(const QUuid& note, const std::optional<QUuid>& folder);
    // Moves each note to its folder (none: outside any folder) as one change from outside, as an
    // organize plan does; unknown notes are left out.
    void moveNotes(const QHash<QUuid, std::optional<QUuid>>& moves);
    // Refuses to move a folder into itself or below itself.
    void moveFolder(const QUuid& id, const std::optional<QUuid>& parent);
    // Removes the folder and its subfolders; their notes move up to the folder's parent.
    void deleteFolder(const QUuid& id);
    // Asks through `present` before deleting; only "Delete Folder" deletes.
    void confirmDeleteFolder(const QUuid& id, const AlertPresenter& present);
    // Accepts dragged "note:" and "folder:" items; true when any named a note or another folder.
    bool handleDrop(const QStringList& items, const std::optional<QUuid>& folder);
    void renameFolder(const QUuid& id, const QString& name);
    void setFolderColor(const QUuid& id, qint64 colorIndex);
    void setFolderExpanded(const QUuid& id, bool expanded);
    QList<NoteSection> listSections() const;
    // The same sections as positions in a list of notes, which is the store's own list whenever
    // the sections are by date: what the notes list reads on every change.
    NoteListing listing() const;

    // Import from Apple Notes. Asks through `dialogs`, reads in the background and returns at once.
    void startAppleNotesImport(const AppleNotesDialogs& dialogs);
    // Places notes read from Apple Notes under the "Apple Notes" folder, in batches of 15.
    void addImported(const QList<AppleNotesFolder>& folders);
    // The first child of `parent` (the top level when absent) named `name` ignoring case; made
    // when there is none by `folderNamed`.
    std::optional<QUuid> childNamed(const QString& name, const std::optional<QUuid>& parent) const;
    QUuid folderNamed(const QString& name, const std::optional<QUuid>& parent);
    // Ends an import: saves, opens the imported tree and reports.
    void finish(const ImportResult& result);
    const Prefs& prefs() const { return m_prefs; }

    // Sync with the files on disk, for a store outside the local data folder.
    template <class Key, class Record, class IdOf, class LocalWins>
    static QList<Record> merge(const QHash<Key, Record>& base, const QList<Record>& local,
                               const QList<Record>& remote, IdOf id, LocalWins localWins) {
        return nimbral::merge(base, local, remote, id, localWins);
    }
    static std::optional<ModificationDate> modified(const QString& path) {
        return ModificationDate::of(path);
    }
    void markSynced() { m_files.markSynced(m_notes, m_folders); }
    // Checks the files every 5 s and whenever the application becomes active.
    void startSyncWatch();
    // Merges what other computers wrote into memory; true when memory now differs from the files. A
    // pull that would delete at least 10 notes, and more than half, asks through the alert presenter
    // first; keeping them (also the answer without a presenter) writes them back.
    bool pullFromDisk();
    void setAlertPresenter(AlertPresenter present) { m_present = std::move(present); }
    // Moves the store into the synced folder or back; a message for the user when that cannot be done.
    std::optional<QString> setICloudSync(bool on);
    // Called before sync reads the notes, so text typed but not yet written back takes part.
    void setFlushHandler(std::function<void()> handler) { m_flushHandler = std::move(handler); }
    // Has the open editor write its pending text into the store now.
    void flushEditor();

Q_SIGNALS:
    void notesChanged(const NoteChange& change);
    void selectedIDChanged();
    void foldersChanged();
    void editingFolderChanged();
    void searchQueryChanged();
    void activityChanged();
    void showOrganizeChanged();
    void focusedPaneChanged();
    void folderFilterChanged();
    void saveFailureChanged();

private:
    friend class NoteBinding;

    void applyLoaded(QList<Note> notes);
    // Takes the notes and folders to save, after merging what other computers wrote.
    SaveQueue::Work startSave();
    void saved(const std::optional<QString>& failure, const QList<Note>& notes, const QList<Folder>& folders);
    // Tells of a change of one note made in this window.
    void notesChangedHere(const QUuid& id) { Q_EMIT notesChanged({{id}, NoteChange::Origin::window}); }
    qsizetype indexOf(const QUuid& id) const;
    void storeEdited(Note note);
    // Dates the note at `index` now, derives a text note's title, tells of the change and saves.
    void noteEdited(qsizetype index, const std::optional<QUuid>& block);
    void editFolder(const QUuid& id, const std::function<void(Folder&)>& edit);

    QList<Note> m_notes;
    std::optional<QUuid> m_selectedID;
    QList<Folder> m_folders;
    std::optional<QUuid> m_editingFolder;
    QString m_searchQuery;
    std::optional<QString> m_activity;
    bool m_showOrganize = false;
    Pane m_focusedPane = Pane::list;
    FolderFilter m_folderFilter = FolderFilter::all();

    Prefs& m_prefs;
    ListPreferences m_listPreferences;
    NoteFiles m_files;
    QTimer m_pendingSave;
    QTimer m_saveRetry;
    std::optional<QString> m_saveFailure;
    mutable NoteSearch m_search; // a cache; searching does not change the store
    mutable DisplayOrderCache m_displayOrder;

    // Sync with the files on disk.
    void checkDisk();
    void selectAfterPull();
    // This store's notes a merge result lacks.
    QList<Note> droppedBy(const QList<Note>& pulled) const;
    std::function<void()> m_flushHandler;
    AlertPresenter m_present;
    bool m_askingAboutDeletions = false;

    AppleNotesDialogs m_importDialogs; // of the import last started

    // Last, so that it waits for a running save before the files it writes through are gone.
    SaveQueue m_saves;
};

} // namespace nimbral
