/*
 * Implements the store: the constructor loads and repairs the data files, restores the filter and
 * selection, and starts watching the disk. Edits change m_notes or m_folders in place, emit a
 * change signal, and restart the 800 ms pending-save timer. When that timer fires,
 * saveInBackground asks the save queue, which calls startSave: it pulls first for a synced store,
 * then hands over a write built from the lists of that moment. saved later records the outcome and
 * drives the 30 s retry. pullFromDisk merges what changed on disk into memory, asking before a
 * merge that would drop many notes, and then fixes the selection.
 */
#include "store/NoteStore.h"

#include "model/IdentityRepair.h"
#include "prefs/Prefs.h"
#include "store/AppleNotesImport.h"
#include "store/DeleteFolderAlert.h"
#include "store/DisplayOrder.h"
#include "store/FolderDrop.h"
#include "store/FolderSections.h"
#include "store/FolderTree.h"
#include "store/MassDeletionAlert.h"

#include <QCoreApplication>
#include <QPointer>

namespace nimbral {
namespace {

// applyLoaded removes every text note with exactly this title when the notes are loaded, and saves
// afterwards.
const QString welcomeTitle = QStringLiteral("Welcome to Nimbral");
// scheduleSave restarts the single-shot timer, so a burst of edits is written once, 800 ms after
// the last of them.
constexpr int saveDelayMs = 800;
// The retry timer repeats: saved starts it on a failure and stops it only on a success.
constexpr int saveRetryMs = 30'000;
// A pull that would delete at least this many notes, and more than half, asks first.
constexpr qsizetype massDeletionMinimum = 10;

// Unlike QString::trimmed, only spaces and tabs are cut, so other whitespace ends the scan. For
// example, " \tcat \n" gives "cat \n": two leading characters are skipped, and the trailing
// newline stops the scan from the end. A string of nothing but blanks gives an empty string.
QString trimmedSpacesAndTabs(const QString& text) {
    qsizetype start = 0, end = text.size();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

} // namespace

NoteStore::NoteStore(UserDefaults& defaults, Prefs& prefs, const std::optional<QString>& folder,
                     QObject* parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_listPreferences(defaults)
    , m_files(defaults, folder)
    , m_saves([this] { return startSave(); }) {
    // QTimer::start on a running timer restarts it, so each scheduleSave pushes the single save
    // further out.
    m_pendingSave.setSingleShot(true);
    m_pendingSave.setInterval(saveDelayMs);
    m_pendingSave.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    connect(&m_pendingSave, &QTimer::timeout, this, &NoteStore::saveInBackground);
    // Not single-shot: it keeps firing every 30 s until saved stops it.
    m_saveRetry.setInterval(saveRetryMs);
    connect(&m_saveRetry, &QTimer::timeout, this, &NoteStore::saveInBackground);

    // The flag is true only when no folder was given. If nothing is loaded, m_notes stays empty,
    // and the check below may then create a first note.
    if (auto loaded = m_files.loadNotes(!folder)) applyLoaded(std::move(*loaded));
    // Folders must be loaded before the stored filter is checked against them.
    setFolders(m_files.loadFolders());

    // The stored id is read before setFolderFilter runs, because that call can go through
    // setSelectedID and overwrite the stored selection in the user defaults.
    const std::optional<QUuid> storedID = m_listPreferences.selectedID();
    FolderFilter filter = m_listPreferences.folderFilter();
    // A stored filter naming a folder that is no longer in m_folders falls back to all notes.
    if (const auto id = filter.folderID(); id && std::none_of(m_folders.cbegin(), m_folders.cend(),
                                                              [&](const Folder& f) { return f.id == *id; }))
        filter = FolderFilter::all();
    // Assigned directly, so the inequality check in setFolderFilter finds nothing changed and does
    // not emit a second time.
    m_folderFilter = filter;
    // The side effects run even when the filter keeps its initial value.
    Q_EMIT folderFilterChanged();
    // Still persists the filter, clears the search, and picks a note listed under the filter.
    setFolderFilter(filter);

    // Only a missing notes file gets the first note. A file that holds zero notes stays empty, and
    // saveNow creates the file at once.
    if (m_notes.isEmpty() && !m_files.hasNotesFile()) {
        setNotes({Note(NoteKind::text)});
        saveNow();
    }

    // A stored note that still exists wins even when the filter does not list it; otherwise the
    // first note in display order of all notes is selected.
    if (storedID && indexOf(*storedID) >= 0) {
        setSelectedID(storedID);
    } else {
        const Note* first = DisplayOrder::first(m_notes);
        setSelectedID(first ? std::optional(first->id) : std::nullopt);
    }

    // Records the loaded lists as what the files hold, the state later pulls and saves compare
    // with.
    markSynced();
    startSyncWatch();
}

NoteStore::~NoteStore() = default;

// makeWhole returns how many ids it renewed; the string names where the notes came from. A title
// migration counts as a change when it flips titleMigrated. For example, two notes sharing an id
// give a count above zero, so the repaired list is written back.
void NoteStore::applyLoaded(QList<Note> notes) {
    // Repeated ids are renewed and, like a migration, written back at once.
    bool changed = IdentityRepair::makeWhole(notes, QStringLiteral("read from ") + fileURL()) > 0;
    for (Note& note : notes) {
        note.ensureBlocks();
        const bool wasMigrated = note.titleMigrated;
        note.migrateTitleIntoBody(m_prefs.fontSize());
        changed |= note.titleMigrated != wasMigrated;
    }
    // removeIf returns how many notes went; any removal also needs a save.
    const qsizetype welcomeNotes = notes.removeIf(
        [](const Note& note) { return note.kind == NoteKind::text && note.title == welcomeTitle; });
    setNotes(std::move(notes));
    // A zero-delay single shot starts the save from the event loop, after the constructor has
    // finished setting up the filter, selection and sync watch.
    if (changed || welcomeNotes > 0) QTimer::singleShot(0, this, &NoteStore::saveInBackground);
}

// The old list is kept so that NoteChange can describe the difference. The signal is sent even
// when nothing differs.
void NoteStore::setNotes(QList<Note> notes) {
    const QList<Note> before = std::exchange(m_notes, std::move(notes));
    Q_EMIT notesChanged(NoteChange::between(before, m_notes, NoteChange::Origin::outside));
}

// Each real change of the selection is also written to the user defaults; setting the same id
// again does nothing.
void NoteStore::setSelectedID(const std::optional<QUuid>& id) {
    if (id == m_selectedID) return;
    m_selectedID = id;
    m_listPreferences.setSelectedID(id);
    Q_EMIT selectedIDChanged();
}

// Emits unconditionally and schedules no save; callers that change folders for the user go through
// editFolder or save themselves.
void NoteStore::setFolders(QList<Folder> folders) {
    m_folders = std::move(folders);
    Q_EMIT foldersChanged();
}

void NoteStore::setEditingFolder(const std::optional<QUuid>& id) {
    if (id == m_editingFolder) return;
    m_editingFolder = id;
    Q_EMIT editingFolderChanged();
}

void NoteStore::setSearchQuery(const QString& query) {
    if (query == m_searchQuery) return;
    m_searchQuery = query;
    Q_EMIT searchQueryChanged();
}

void NoteStore::setActivity(const std::optional<QString>& activity) {
    if (activity == m_activity) return;
    m_activity = activity;
    Q_EMIT activityChanged();
}

void NoteStore::setShowOrganize(bool show) {
    if (show == m_showOrganize) return;
    m_showOrganize = show;
    Q_EMIT showOrganizeChanged();
}

// Even an unchanged filter is persisted and clears the search. Because the search is cleared
// first, listSections below reflects the filter alone.
void NoteStore::setFolderFilter(const FolderFilter& filter) {
    if (filter != m_folderFilter) {
        m_folderFilter = filter;
        Q_EMIT folderFilterChanged();
    }
    m_listPreferences.setFolderFilter(filter);
    setSearchQuery({});
    // The sections are searched where they are: joining them would copy every listed note.
    const QList<NoteSection> sections = listSections();
    const auto lists = [&](const QUuid& id) {
        return std::any_of(sections.cbegin(), sections.cend(), [&](const NoteSection& section) {
            return std::any_of(section.notes.cbegin(), section.notes.cend(),
                               [&](const Note& note) { return note.id == id; });
        });
    };
    // A selection the new listing still shows is kept. Otherwise the first note of the first
    // non-empty section is chosen, or none when every section is empty.
    if (m_selectedID && lists(*m_selectedID)) return;
    const auto first = std::find_if(sections.cbegin(), sections.cend(),
                                    [](const NoteSection& section) { return !section.notes.isEmpty(); });
    setSelectedID(first == sections.cend() ? std::nullopt : std::optional(first->notes.first().id));
}

void NoteStore::saveNow() {
    m_saves.saveNow();
}

void NoteStore::saveInBackground() {
    m_saves.request();
}

// finishRunning comes first, so a running save's outcome, including any failure, is recorded
// before deciding whether to write again.
void NoteStore::saveIfPending() {
    m_saves.finishRunning();
    if (hasPendingSave() || m_saveFailure) saveNow();
}

// A synced store merges other computers' changes before writing, so the write does not overwrite
// them. Stopping the pending timer drops a debounced save that this one already covers.
SaveQueue::Work NoteStore::startSave() {
    if (isSynced()) pullFromDisk();
    m_pendingSave.stop();
    // The lists are shared, not copied: an edit while the save runs copies the store's list
    // instead, so the save writes the state of this moment whole.
    return [this, write = m_files.save(m_notes, m_folders), notes = m_notes, folders = m_folders] {
        const std::optional<QString> failure = write();
        // The report carries the lists that were written, so saved marks exactly those as synced.
        return SaveQueue::Report([this, failure, notes, folders] { saved(failure, notes, folders); });
    };
}

// Retries repeat while failures continue. The signal is sent only when the message changes: two
// failures with the same text emit once.
void NoteStore::saved(const std::optional<QString>& failure, const QList<Note>& notes,
                      const QList<Folder>& folders) {
    // What was written is what the files on disk now hold, whatever changed in memory since.
    if (!failure && isSynced()) m_files.markSynced(notes, folders);
    if (failure)
        m_saveRetry.start();
    else
        m_saveRetry.stop();
    if (failure == m_saveFailure) return;
    m_saveFailure = failure;
    Q_EMIT saveFailureChanged();
}

// Each call restarts the 800 ms countdown.
void NoteStore::scheduleSave() {
    m_pendingSave.start();
}

// The note takes the open folder, and the search is cleared so a query cannot hide it. The change
// is signalled before the selection moves, so listeners find the note in the list.
QUuid NoteStore::add(NoteKind kind) {
    Note note(kind);
    note.folderID = m_folderFilter.folderID();
    setSearchQuery({});
    const QUuid id = note.id;
    m_notes.append(std::move(note));
    notesChangedHere(id);
    focus(Pane::editor);
    setSelectedID(id);
    scheduleSave();
    return id;
}

QUuid NoteStore::insertBlock(BlockKind kind, const std::optional<StyledText>& tail,
                             const std::optional<QUuid>& after) {
    // Pending editor text is written into m_notes before the blocks change, so typing is not lost.
    flushEditor();
    qsizetype index = m_selectedID ? indexOf(*m_selectedID) : -1;
    // Any index is found only after add has appended, and the reference below is taken after that,
    // because append can reallocate the list.
    if (index < 0 || m_notes[index].kind != NoteKind::text) index = indexOf(add(NoteKind::text));
    Note& note = m_notes[index];
    note.ensureBlocks();
    // An `after` that is not one of this note's blocks becomes nullopt, which inserts at the end.
    const bool ownsAfter = after && std::any_of(note.blocks.cbegin(), note.blocks.cend(),
                                                [&](const Block& b) { return b.id == *after; });
    const QUuid id = note.insertBlock(kind, ownsAfter ? after : std::nullopt, tail);
    note.updated = Dates::now();
    notesChangedHere(note.id);
    scheduleSave();
    return id;
}

// The position is taken in the order before removal, and the note now at that position is selected
// next. Deleting the 3rd of 5 (position 2) selects the former 4th. Deleting the last of 5
// (position 4) gives min(4, 3) = 3, the new last. A note not found in the sorted list selects the
// first note.
void NoteStore::deleteNote(const QUuid& id) {
    const QList<Note> before = sortedNotes();
    const auto found =
        std::find_if(before.cbegin(), before.cend(), [&](const Note& note) { return note.id == id; });
    const bool wasListed = found != before.cend();
    const qsizetype position = found - before.cbegin();
    m_notes.removeIf([&](const Note& note) { return note.id == id; });
    notesChangedHere(id);
    if (m_selectedID == id) {
        const QList<Note> after = sortedNotes();
        if (after.isEmpty())
            setSelectedID(std::nullopt);
        else if (!wasListed)
            setSelectedID(after.first().id);
        else
            setSelectedID(after[std::min(position, after.size() - 1)].id);
    }
    scheduleSave();
}

// The copy keeps its folder and content but gets a new id, new dates, and no pin. For a text note,
// noteEdited replaces the "copy" title with a derived one on its first edit.
void NoteStore::duplicate(const QUuid& id) {
    const qsizetype index = indexOf(id);
    if (index < 0) return;
    Note copy = m_notes[index];
    copy.id = QUuid::createUuid();
    copy.title = QCoreApplication::translate("NoteStore", "%1 copy").arg(copy.shownTitle());
    copy.created = copy.updated = Dates::now();
    copy.pinned = false;
    const QUuid copyID = copy.id;
    m_notes.append(std::move(copy));
    notesChangedHere(copyID);
    setSelectedID(copyID);
    scheduleSave();
}

// The updated date is left as it is; only the pin flips.
void NoteStore::togglePin(const QUuid& id) {
    const qsizetype index = indexOf(id);
    if (index < 0) return;
    m_notes[index].pinned = !m_notes[index].pinned;
    notesChangedHere(id);
    scheduleSave();
}

std::optional<Note> NoteStore::selectedNote() const {
    if (!m_selectedID) return std::nullopt;
    const qsizetype index = indexOf(*m_selectedID);
    if (index < 0) return std::nullopt;
    // Returns a copy; later edits to the store do not reach it.
    return m_notes[index];
}

QList<Note> NoteStore::sortedNotes() const {
    return DisplayOrder::sorted(m_notes);
}

void NoteStore::focus(Pane pane) {
    if (pane == m_focusedPane) return;
    m_focusedPane = pane;
    Q_EMIT focusedPaneChanged();
}

// A linear search that returns the first match, or -1. Loading and pulling renew repeated ids, so
// the first match is normally the only one.
qsizetype NoteStore::indexOf(const QUuid& id) const {
    const auto found =
        std::find_if(m_notes.cbegin(), m_notes.cend(), [&](const Note& note) { return note.id == id; });
    return found == m_notes.cend() ? -1 : found - m_notes.cbegin();
}

void NoteStore::storeEdited(Note note) {
    const qsizetype index = indexOf(note.id);
    // Compared through the const list: a write of what is already there must not copy a shared list.
    if (index < 0 || std::as_const(m_notes)[index] == note) return;
    m_notes[index] = std::move(note);
    // An unknown id, or a note equal to the stored one, returns early: no new date, no signal, no
    // save.
    noteEdited(index, std::nullopt);
}

void NoteStore::editBlock(const QUuid& noteID, const QUuid& blockID,
                          const std::function<void(Block&)>& edit) {
    const qsizetype index = indexOf(noteID);
    if (index < 0) return;
    // Read through the const list, so finding the block does not detach a shared list.
    const QList<Block>& blocks = std::as_const(m_notes)[index].blocks;
    const auto found =
        std::find_if(blocks.cbegin(), blocks.cend(), [&](const Block& b) { return b.id == blockID; });
    if (found == blocks.cend()) return;
    Block edited = *found;
    edit(edited);
    if (edited == *found) return;
    // The offset is taken before the mutable access below, which may detach the list and
    // invalidate `found` and `blocks`.
    const qsizetype at = found - blocks.cbegin();
    m_notes[index].blocks[at] = std::move(edited);
    noteEdited(index, blockID);
}

// Only a text note's title is derived from its content; other kinds keep their title. The block id
// tells views which block changed.
void NoteStore::noteEdited(qsizetype index, const std::optional<QUuid>& block) {
    Note& note = m_notes[index];
    note.updated = Dates::now();
    if (note.kind == NoteKind::text) note.title = note.derivedTitle();
    Q_EMIT notesChanged({{note.id}, NoteChange::Origin::window, block});
    scheduleSave();
}

// Folders, the sections of the notes list and search.

std::optional<Folder> NoteStore::folder(const std::optional<QUuid>& id) const {
    // A missing id or an unknown folder gives nullopt; a found folder is returned as a copy.
    if (!id) return std::nullopt;
    const auto found =
        std::find_if(m_folders.cbegin(), m_folders.cend(), [&](const Folder& f) { return f.id == *id; });
    return found == m_folders.cend() ? std::nullopt : std::optional(*found);
}

QList<Folder> NoteStore::childFolders(const std::optional<QUuid>& parent) const {
    // Each folder query builds a FolderTree from the current folders; nothing is cached between
    // calls.
    return FolderTree(m_folders).childFolders(parent);
}

QSet<QUuid> NoteStore::folderDescendants(const QUuid& id) const {
    return FolderTree(m_folders).folderDescendants(id);
}

QList<FolderItem> NoteStore::folderTree(bool onlyExpanded, const std::optional<QUuid>& under,
                                        int startDepth) const {
    return FolderTree(m_folders).folderTree(onlyExpanded, under, startDepth);
}

// Counts direct notes only; a nullopt id counts the notes outside any folder.
int NoteStore::noteCount(const std::optional<QUuid>& id) const {
    return int(std::count_if(m_notes.cbegin(), m_notes.cend(),
                             [&](const Note& note) { return note.folderID == id; }));
}

int NoteStore::totalNoteCount(const QUuid& id) const {
    // Builds the counts for every folder to answer for one; use folderCounts when showing many.
    return folderCounts().totalNoteCount(id);
}

FolderCounts NoteStore::folderCounts() const {
    return FolderCounts(m_notes, FolderTree(m_folders));
}

QList<Note> NoteStore::notes(const FolderFilter& filter) const {
    if (filter.kind() == FolderFilter::Kind::all) return sortedNotes();
    const std::optional<QUuid> folder = filter.folderID();
    return DisplayOrder::sorted(m_notes, [&](const Note& note) { return note.folderID == folder; });
}

QString NoteStore::filterTitle() const {
    switch (m_folderFilter.kind()) {
    case FolderFilter::Kind::all:
        return QCoreApplication::translate("NoteStore", "All Notes");
    case FolderFilter::Kind::unfiled:
        return QCoreApplication::translate("NoteStore", "Notes");
    case FolderFilter::Kind::folder:
        break;
    }
    // A folder filter whose folder is gone shows the generic "Folder" title.
    const auto open = folder(m_folderFilter.folderID());
    return open ? open->name : QCoreApplication::translate("NoteStore", "Folder");
}

QString NoteStore::path(const QUuid& id, const QUuid& root) const {
    return FolderTree(m_folders).path(id, root);
}

QUuid NoteStore::addFolder(const std::optional<QUuid>& parent, const QString& name) {
    // A parent that cannot be found gives colour 0 and no expansion, but its id is still stored as
    // the new folder's parent.
    const auto parentFolder = folder(parent);
    // A new child is shown at once and takes its parent's colour.
    if (parentFolder) editFolder(parentFolder->id, [](Folder& f) { f.expanded = true; });
    const Folder added{QUuid::createUuid(), name, parent, parentFolder ? parentFolder->colorIndex : 0, true};
    m_folders.append(added);
    Q_EMIT foldersChanged();
    scheduleSave();
    return added.id;
}

// The comparison ignores case, and the first match in childFolders order wins.
std::optional<QUuid> NoteStore::childNamed(const QString& name, const std::optional<QUuid>& parent) const {
    for (const Folder& child : childFolders(parent))
        if (child.name.compare(name, Qt::CaseInsensitive) == 0) return child.id;
    return std::nullopt;
}

QUuid NoteStore::folderNamed(const QString& name, const std::optional<QUuid>& parent) {
    const std::optional<QUuid> existing = childNamed(name, parent);
    return existing ? *existing : addFolder(parent, name);
}

void NoteStore::newFolder(const std::optional<QUuid>& parent) {
    const QUuid id = addFolder(parent, QCoreApplication::translate("NoteStore", "New Folder"));
    // With focusFolders on, the list shows the parent (or all notes when there is none); otherwise
    // it opens the new folder. Editing the name starts after the filter change.
    if (m_prefs.focusFolders())
        setFolderFilter(parent ? FolderFilter::folder(*parent) : FolderFilter::all());
    else
        setFolderFilter(FolderFilter::folder(id));
    setEditingFolder(id);
}

// The target folder is not checked, and the note's updated date is unchanged.
void NoteStore::moveNote(const QUuid& note, const std::optional<QUuid>& folder) {
    const qsizetype index = indexOf(note);
    if (index < 0) return;
    m_notes[index].folderID = folder;
    notesChangedHere(note);
    scheduleSave();
}

// Emits one signal for every moved note. When no id is known, nothing is emitted or saved.
void NoteStore::moveNotes(const QHash<QUuid, std::optional<QUuid>>& moves) {
    NoteChange change{{}, NoteChange::Origin::outside};
    for (auto move = moves.cbegin(); move != moves.cend(); ++move) {
        const qsizetype index = indexOf(move.key());
        if (index < 0) continue;
        m_notes[index].folderID = move.value();
        change.notes.insert(move.key());
    }
    if (change.notes.isEmpty()) return;
    Q_EMIT notesChanged(change);
    scheduleSave();
}

void NoteStore::moveFolder(const QUuid& id, const std::optional<QUuid>& parent) {
    // folderDescendants includes the folder itself, as deleteFolder's removal relies on, so moving
    // into itself is refused too. A nullopt parent moves the folder to the top level.
    if (parent && folderDescendants(id).contains(*parent)) return;
    editFolder(id, [&](Folder& f) { f.parent = parent; });
    // The new parent is expanded, so the moved folder stays visible in the tree.
    if (parent) editFolder(*parent, [](Folder& f) { f.expanded = true; });
}

void NoteStore::deleteFolder(const QUuid& id) {
    const auto deleted = folder(id);
    if (!deleted) return;
    // Deleting B in A/B/C removes B and C and moves their notes into A.
    const QSet<QUuid> removed = folderDescendants(id);
    // Notes go up to the parent only if it outlives the deletion: a parent inside a cycle or one
    // that never existed would leave them in a folder nobody can open.
    const std::optional<QUuid> parent =
        deleted->parent && !removed.contains(*deleted->parent) && folder(deleted->parent) ? deleted->parent
                                                                                          : std::nullopt;
    NoteChange change;
    for (Note& note : m_notes) {
        if (!note.folderID || !removed.contains(*note.folderID)) continue;
        note.folderID = parent;
        change.notes.insert(note.id);
    }
    // Sent even when no note moved.
    Q_EMIT notesChanged(change);
    m_folders.removeIf([&](const Folder& f) { return removed.contains(f.id); });
    Q_EMIT foldersChanged();
    // An open folder that was removed falls back to the surviving parent, or to all notes.
    if (const auto open = openFolder(); open && removed.contains(*open))
        setFolderFilter(parent ? FolderFilter::folder(*parent) : FolderFilter::all());
    scheduleSave();
}

void NoteStore::confirmDeleteFolder(const QUuid& id, const AlertPresenter& present) {
    const auto target = folder(id);
    if (!target) return;
    const auto parent = folder(target->parent);
    const Alert alert = deleteFolderAlert(target->name, parent ? std::optional(parent->name) : std::nullopt,
                                          [store = QPointer<NoteStore>(this), id] {
                                              if (store) store->deleteFolder(id);
                                          });
    // The presenter returns the chosen button; only the delete action's callback calls
    // deleteFolder.
    alert.answer(present(alert));
}

// Unparsable items are skipped, and a folder dropped onto itself is ignored. A note counts as
// named even when moveNote does not know it, and a folder counts even when moveFolder refuses the
// move.
bool NoteStore::handleDrop(const QStringList& items, const std::optional<QUuid>& folder) {
    bool named = false;
    for (const QString& item : items) {
        const auto drop = FolderDrop::parse(item);
        if (!drop) continue;
        if (drop->kind == FolderDrop::Kind::note) {
            moveNote(drop->id, folder);
            named = true;
        } else if (drop->id != folder) {
            moveFolder(drop->id, folder);
            named = true;
        }
    }
    return named;
}

void NoteStore::renameFolder(const QUuid& id, const QString& name) {
    editFolder(id, [&](Folder& f) { f.name = name; });
}

void NoteStore::setFolderColor(const QUuid& id, qint64 colorIndex) {
    editFolder(id, [&](Folder& f) { f.colorIndex = colorIndex; });
}

void NoteStore::setFolderExpanded(const QUuid& id, bool expanded) {
    editFolder(id, [&](Folder& f) { f.expanded = expanded; });
}

// An unknown id does nothing. A found folder always emits and schedules a save, even when the edit
// changed nothing.
void NoteStore::editFolder(const QUuid& id, const std::function<void(Folder&)>& edit) {
    const auto found =
        std::find_if(m_folders.begin(), m_folders.end(), [&](const Folder& f) { return f.id == id; });
    if (found == m_folders.end()) return;
    edit(*found);
    Q_EMIT foldersChanged();
    scheduleSave();
}

QList<NoteSection> NoteStore::listSections() const {
    return listing().noteSections();
}

NoteListing NoteStore::listing() const {
    // Each case picks its notes before sorting them, so only what is listed gets sorted.
    const QString query = trimmedSpacesAndTabs(m_searchQuery);
    if (!query.isEmpty()) {
        // A search covers every note, whatever the filter; found[i] answers for m_notes[i].
        const std::vector<bool> found = m_search.matching(m_notes, query);
        return NoteListing::byDate(
            m_notes, m_displayOrder.order(m_notes, [&](qsizetype i) { return found[size_t(i)]; }),
            Dates::now());
    }
    const auto open = openFolder();
    // The tree is only built (and its names collated) for a folder that has subfolders.
    const bool hasSubfolders =
        open && folder(open) &&
        std::any_of(m_folders.cbegin(), m_folders.cend(), [&](const Folder& f) { return f.parent == open; });
    if (hasSubfolders) {
        const FolderTree tree(m_folders);
        const QSet<QUuid> shown = tree.folderDescendants(*open);
        const QList<Note> inSubtree = DisplayOrder::sorted(
            m_notes, [&](const Note& note) { return note.folderID && shown.contains(*note.folderID); });
        return NoteListing::of(folderSections(inSubtree, tree, *open));
    }
    const bool all = m_folderFilter.kind() == FolderFilter::Kind::all;
    const std::optional<QUuid> filed = m_folderFilter.folderID();
    // The all filter lists every note. Otherwise a note's folder must equal the filter's folder
    // id, so with no id the notes outside any folder match.
    return NoteListing::byDate(
        m_notes,
        m_displayOrder.order(m_notes, [&](qsizetype i) { return all || m_notes[i].folderID == filed; }),
        Dates::now());
}

void NoteStore::startSyncWatch() {
    // The watch belongs to the store's files, so it ends with the store.
    m_files.startSyncWatch([this] { checkDisk(); });
}

// When a pull leaves memory different from the files, the merged state is written back.
void NoteStore::checkDisk() {
    // The file a running save writes would look like another computer's; the next check comes soon.
    if (isSaving()) return;
    if (pullFromDisk()) scheduleSave();
}

bool NoteStore::pullFromDisk() {
    // A running save completes, and its report is handled, before the disk is compared.
    m_saves.finishRunning();
    // A pull waiting for its answer is not started again from the event loop of its question.
    if (m_askingAboutDeletions) return false;
    auto disk = m_files.changedOnDisk();
    if (!disk) return false;
    // The merge finds notes by id, so the files' notes are made whole first; renewed ids are saved.
    qsizetype renewed = IdentityRepair::makeWhole(disk->notes, QStringLiteral("pulled from ") + fileURL());
    // Every readable copy on disk is repaired the same way, and its renewed ids also count toward
    // the save.
    for (qsizetype i = 0; i < disk->copies.readable.size(); ++i)
        renewed += IdentityRepair::makeWhole(disk->copies.readable[i],
                                             QStringLiteral("in ") + disk->copies.paths.value(i));
    flushEditor();
    DiskSync::Pulled pulled = m_files.merge(*disk, m_notes, m_folders);
    // With 30 notes in memory, dropping 16 asks (16 ≥ 10 and 32 > 30); dropping 15 does not, since
    // 30 > 30 fails.
    if (const QList<Note> dropped = droppedBy(pulled.notes);
        dropped.size() >= massDeletionMinimum && dropped.size() * 2 > m_notes.size()) {
        // Only the alert's deleting action sets keep to false. Cancelling, or having no presenter,
        // keeps the notes and marks the merge as differing, so they are written back.
        bool keep = true;
        const Alert alert = massDeletionAlert(dropped.size(), m_notes.size(), [&keep] { keep = false; }, {});
        m_askingAboutDeletions = true;
        alert.answer(m_present ? m_present(alert) : alert.cancelButton);
        m_askingAboutDeletions = false;
        if (keep) {
            pulled.notes.append(dropped);
            pulled.differsFromDisk = true;
        }
    }
    setNotes(std::move(pulled.notes));
    // Folders are replaced, and signalled, only when the merge changed them.
    if (pulled.folders != m_folders) setFolders(std::move(pulled.folders));
    selectAfterPull();
    // Renewed ids also require a save, even when the merge itself matched the disk.
    return pulled.differsFromDisk || renewed > 0;
}

// Compared by id; the result keeps m_notes' order.
QList<Note> NoteStore::droppedBy(const QList<Note>& pulled) const {
    QSet<QUuid> kept;
    kept.reserve(pulled.size());
    for (const Note& note : pulled)
        kept.insert(note.id);
    QList<Note> dropped;
    for (const Note& note : m_notes)
        if (!kept.contains(note.id)) dropped.append(note);
    return dropped;
}

void NoteStore::selectAfterPull() {
    // A selection that still exists is kept; otherwise the first note in display order is
    // selected, or none.
    if (m_selectedID && indexOf(*m_selectedID) >= 0) return;
    const QList<Note> sorted = sortedNotes();
    setSelectedID(sorted.isEmpty() ? std::nullopt : std::optional(sorted.first().id));
}

std::optional<QString> NoteStore::setICloudSync(bool on) {
    if (on == isSynced()) return std::nullopt;
    // A running save is reported for the folder it wrote to, before the store moves.
    m_saves.finishRunning();
    flushEditor();
    // Leaving the synced folder, the last save there takes in what other computers wrote.
    if (!on) saveNow();
    // A failed switch returns its message before any pull or final save.
    if (auto failure = m_files.switchSync(on)) return failure;
    // A first pull merges against an empty base: both sides are united.
    if (on) pullFromDisk();
    saveNow();
    return std::nullopt;
}

void NoteStore::flushEditor() {
    // Without a handler nothing is flushed.
    if (m_flushHandler) m_flushHandler();
}

NoteBinding::NoteBinding(NoteStore* store, const QUuid& id)
    : m_store(store)
    , m_id(id) {}

// A store that is gone, or a note that is no longer in it, gives a new text note.
Note NoteBinding::get() const {
    if (m_store) {
        // Read through the const list: the store's list may be shared with a sync base, and a
        // mutable access would copy every note to hand out one.
        if (const qsizetype index = m_store->indexOf(m_id); index >= 0) return m_store->m_notes.at(index);
    }
    return Note(NoteKind::text);
}

void NoteBinding::set(Note note) const {
    if (!m_store) return;
    // The id is forced to the bound one, so a set can only replace the bound note.
    note.id = m_id;
    m_store->storeEdited(std::move(note));
}

void NoteBinding::editBlock(const QUuid& blockID, const std::function<void(Block&)>& edit) const {
    if (m_store) m_store->editBlock(m_id, blockID, edit);
}

void NoteStore::startAppleNotesImport(const AppleNotesDialogs& dialogs) {
    // The dialogs are kept so that finish can report through the same presenter.
    m_importDialogs = dialogs;
    AppleNotesImport::start(*this, dialogs);
}

void NoteStore::addImported(const QList<AppleNotesFolder>& folders) {
    AppleNotesImport::place(*this, folders);
}

void NoteStore::finish(const ImportResult& result) {
    AppleNotesImport::finish(*this, result, m_importDialogs.present);
}

} // namespace nimbral
