#include "store/NoteStore.h"

#include "model/NoteJson.h"
#include "model/Uuid.h"
#include "platform/AtomicFile.h"
#include "platform/CloudFolder.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"
#include "store/DataFolders.h"
#include "store/NotePreload.h"
#include "store/SyncTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <filesystem>

namespace nimbral {
namespace {

const QString selectedNoteKey = QStringLiteral("selectedNoteID");
const QString folderFilterKey = QStringLiteral("folderFilter");
const QString welcomeTitle = QStringLiteral("Welcome to Nimbral");
constexpr int saveDelayMs = 800;
const QString iCloudSyncKey = QStringLiteral("iCloudSync");
constexpr int syncCheckIntervalMs = 5000;

QString notesFile(const QString& folder) {
    return folder + QStringLiteral("/notes.json");
}

} // namespace

NoteStore::NoteStore(const std::optional<QString>& folder, QObject* parent)
    : QObject(parent) {
    m_pendingSave.setSingleShot(true);
    m_pendingSave.setInterval(saveDelayMs);
    connect(&m_pendingSave, &QTimer::timeout, this, &NoteStore::saveNow);

    useFolder(folder ? QDir(*folder).absolutePath() : DataFolders::dataFolder());

    loadNotes(!folder);
    loadFolders();

    UserDefaults& defaults = UserDefaults::standard();
    const auto storedSelection = defaults.get<QString>(selectedNoteKey);
    FolderFilter filter = FolderFilter::fromStorageKey(defaults.get<QString>(folderFilterKey));
    if (const auto id = filter.folderID(); id && std::none_of(m_folders.cbegin(), m_folders.cend(),
                                                              [&](const Folder& f) { return f.id == *id; }))
        filter = FolderFilter::all();
    m_folderFilter = filter;
    // The side effects run even when the filter keeps its initial value.
    Q_EMIT folderFilterChanged();
    setFolderFilter(filter);

    if (m_notes.isEmpty() && !QFileInfo::exists(m_fileURL)) {
        setNotes({Note(NoteKind::text)});
        saveNow();
    }

    const auto storedID = storedSelection ? parseUuid(*storedSelection) : std::nullopt;
    if (storedID && indexOf(*storedID) >= 0) {
        setSelectedID(storedID);
    } else {
        const QList<Note> sorted = sortedNotes();
        setSelectedID(sorted.isEmpty() ? std::nullopt : std::optional(sorted.first().id));
    }

    markSynced();
    startSyncWatch();
}

NoteStore::~NoteStore() = default;

void NoteStore::startPreload() {
    NotePreload::start(notesFile(DataFolders::dataFolder()));
}

void NoteStore::loadNotes(bool usePreload) {
    std::optional<NotePreload::Result> loaded;
    if (usePreload) loaded = NotePreload::take(m_fileURL);
    if (!loaded) {
        loaded.emplace();
        loaded->bytes = AtomicFile::read(m_fileURL);
        if (loaded->bytes) loaded->decoded = NoteJson::decodeNotes(*loaded->bytes);
    }
    if (!loaded->bytes || !loaded->decoded) return;
    if (!loaded->decoded->value) {
        backUpUnreadable(loaded->decoded->error);
        return;
    }
    applyLoaded(std::move(*loaded->decoded->value));
}

void NoteStore::applyLoaded(QList<Note> notes) {
    bool migrated = false;
    for (Note& note : notes) {
        note.ensureBlocks();
        migrated |= note.migrateTitleIntoBody();
    }
    const qsizetype welcomeNotes = notes.removeIf(
        [](const Note& note) { return note.kind == NoteKind::text && note.title == welcomeTitle; });
    m_notes = std::move(notes);
    Q_EMIT notesChanged();
    if (migrated || welcomeNotes > 0) QTimer::singleShot(0, this, &NoteStore::saveNow);
}

void NoteStore::backUpUnreadable(const QString& error) {
    const qint64 seconds = QDateTime::currentSecsSinceEpoch();
    const QString backup = m_folder + QStringLiteral("/notes-unreadable-%1.json").arg(seconds);
    QFile::copy(m_fileURL, backup);
    SystemLog::write(QStringLiteral("could not read notes (%1); backup saved to %2").arg(error, backup));
}

void NoteStore::loadFolders() {
    const auto bytes = AtomicFile::read(m_folderURL);
    if (!bytes) return;
    if (auto decoded = NoteJson::decodeFolders(*bytes); decoded.value) m_folders = std::move(*decoded.value);
    Q_EMIT foldersChanged();
}

void NoteStore::setNotes(QList<Note> notes) {
    m_notes = std::move(notes);
    Q_EMIT notesChanged();
}

void NoteStore::setSelectedID(const std::optional<QUuid>& id) {
    if (id == m_selectedID) return;
    m_selectedID = id;
    UserDefaults& defaults = UserDefaults::standard();
    if (id)
        defaults.set(selectedNoteKey, uuidString(*id));
    else
        defaults.remove(selectedNoteKey);
    Q_EMIT selectedIDChanged();
}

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

void NoteStore::setFolderFilter(const FolderFilter& filter) {
    if (filter != m_folderFilter) {
        m_folderFilter = filter;
        Q_EMIT folderFilterChanged();
    }
    UserDefaults::standard().set(folderFilterKey, filter.storageKey());
    setSearchQuery({});
    const QList<Note> listed = listedNotes();
    if (m_selectedID && std::any_of(listed.cbegin(), listed.cend(),
                                    [&](const Note& note) { return note.id == *m_selectedID; }))
        return;
    setSelectedID(listed.isEmpty() ? std::nullopt : std::optional(listed.first().id));
}

QList<Note> NoteStore::listedNotes() const {
    QList<Note> listed = sortedNotes();
    listed.removeIf([this](const Note& note) {
        switch (m_folderFilter.kind()) {
        case FolderFilter::Kind::all:
            return false;
        case FolderFilter::Kind::unfiled:
            return note.folderID.has_value();
        case FolderFilter::Kind::folder:
            return note.folderID != m_folderFilter.folderID();
        }
        return false;
    });
    return listed;
}

bool NoteStore::isSynced() const {
    return QFileInfo(m_fileURL).absolutePath() != DataFolders::localFolder();
}

void NoteStore::saveNow() {
    if (isSynced()) pullFromDisk();
    m_pendingSave.stop();
    if (const auto error = AtomicFile::write(m_fileURL, m_encoder.encode(m_notes))) {
        SystemLog::write(QStringLiteral("save failed: ") + *error);
        return;
    }
    if (const auto error = AtomicFile::write(m_folderURL, NoteJson::encodeFolders(m_folders))) {
        SystemLog::write(QStringLiteral("save failed: ") + *error);
        return;
    }
    if (isSynced()) markSynced();
}

void NoteStore::scheduleSave() {
    m_pendingSave.start();
}

QUuid NoteStore::add(NoteKind kind) {
    Note note(kind);
    note.folderID = m_folderFilter.folderID();
    setSearchQuery({});
    const QUuid id = note.id;
    m_notes.append(std::move(note));
    Q_EMIT notesChanged();
    focus(Pane::editor);
    setSelectedID(id);
    scheduleSave();
    return id;
}

void NoteStore::deleteNote(const QUuid& id) {
    const QList<Note> before = sortedNotes();
    const auto found =
        std::find_if(before.cbegin(), before.cend(), [&](const Note& note) { return note.id == id; });
    const bool wasListed = found != before.cend();
    const qsizetype position = found - before.cbegin();
    m_notes.removeIf([&](const Note& note) { return note.id == id; });
    Q_EMIT notesChanged();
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

void NoteStore::duplicate(const QUuid& id) {
    const qsizetype index = indexOf(id);
    if (index < 0) return;
    Note copy = m_notes[index];
    copy.id = QUuid::createUuid();
    copy.title += QStringLiteral(" copy");
    copy.created = copy.updated = Dates::now();
    copy.pinned = false;
    const QUuid copyID = copy.id;
    m_notes.append(std::move(copy));
    Q_EMIT notesChanged();
    setSelectedID(copyID);
    scheduleSave();
}

void NoteStore::togglePin(const QUuid& id) {
    const qsizetype index = indexOf(id);
    if (index < 0) return;
    m_notes[index].pinned = !m_notes[index].pinned;
    Q_EMIT notesChanged();
    scheduleSave();
}

std::optional<Note> NoteStore::selectedNote() const {
    if (!m_selectedID) return std::nullopt;
    const qsizetype index = indexOf(*m_selectedID);
    if (index < 0) return std::nullopt;
    return m_notes[index];
}

QList<Note> NoteStore::sortedNotes() const {
    QList<Note> sorted = m_notes;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Note& a, const Note& b) {
        if (a.pinned != b.pinned) return a.pinned;
        return a.updated > b.updated;
    });
    return sorted;
}

void NoteStore::focus(Pane pane) {
    if (pane == m_focusedPane) return;
    m_focusedPane = pane;
    Q_EMIT focusedPaneChanged();
}

qsizetype NoteStore::indexOf(const QUuid& id) const {
    const auto found =
        std::find_if(m_notes.cbegin(), m_notes.cend(), [&](const Note& note) { return note.id == id; });
    return found == m_notes.cend() ? -1 : found - m_notes.cbegin();
}

void NoteStore::storeEdited(Note note) {
    const qsizetype index = indexOf(note.id);
    if (index < 0 || m_notes[index] == note) return;
    note.updated = Dates::now();
    if (note.kind == NoteKind::text) note.title = note.derivedTitle();
    m_notes[index] = std::move(note);
    Q_EMIT notesChanged();
    scheduleSave();
}

void NoteStore::markSynced() {
    m_diskSync.markSynced(m_fileURL, m_notes, m_folders);
}

void NoteStore::startSyncWatch() {
    m_syncWatch.setInterval(syncCheckIntervalMs);
    connect(&m_syncWatch, &QTimer::timeout, this, &NoteStore::checkDisk);
    m_syncWatch.start();
    // The connection ends with the store, so a check never reaches a store that is gone.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) checkDisk();
        });
}

void NoteStore::checkDisk() {
    if (pullFromDisk()) scheduleSave();
}

bool NoteStore::pullFromDisk() {
    if (!isSynced()) return false;
    const auto disk = m_diskSync.changedState(m_fileURL, m_folderURL);
    if (!disk) return false;
    flushEditor();
    const std::optional<Note> selectedBefore = selectedNote();
    DiskSync::Pulled pulled = m_diskSync.merge(*disk, m_notes, m_folders);
    setNotes(std::move(pulled.notes));
    if (pulled.folders != m_folders) setFolders(std::move(pulled.folders));
    selectAfterPull(selectedBefore);
    return pulled.differsFromDisk;
}

void NoteStore::selectAfterPull(const std::optional<Note>& before) {
    if (const auto selected = selectedNote()) {
        if (selected != before) {
            ++m_reloadToken;
            Q_EMIT reloadTokenChanged();
        }
        return;
    }
    const QList<Note> sorted = sortedNotes();
    setSelectedID(sorted.isEmpty() ? std::nullopt : std::optional(sorted.first().id));
}

std::optional<QString> NoteStore::setICloudSync(bool on) {
    if (on == isSynced()) return std::nullopt;
    flushEditor();
    if (on) {
        const auto cloud = CloudFolder::nimbralFolder();
        if (!cloud) return SyncTexts::noCloudFolder;
        std::error_code error;
        std::filesystem::create_directories(QFile::encodeName(*cloud).toStdString(), error);
        if (error) return SyncTexts::couldNotMakeFolder + QString::fromStdString(error.message());
        useFolder(*cloud);
        pullFromDisk();
    } else {
        saveNow();
        useFolder(DataFolders::localFolder());
    }
    UserDefaults::standard().set(iCloudSyncKey, on);
    saveNow();
    return std::nullopt;
}

void NoteStore::useFolder(const QString& folder) {
    m_folder = folder;
    QDir().mkpath(m_folder);
    m_fileURL = notesFile(m_folder);
    m_folderURL = m_folder + QStringLiteral("/folders.json");
    m_diskSync = DiskSync();
}

void NoteStore::flushEditor() {
    if (m_flushHandler) m_flushHandler();
}

NoteBinding::NoteBinding(NoteStore* store, const QUuid& id)
    : m_store(store)
    , m_id(id) {}

Note NoteBinding::get() const {
    if (m_store) {
        if (const qsizetype index = m_store->indexOf(m_id); index >= 0) return m_store->m_notes[index];
    }
    return Note(NoteKind::text);
}

void NoteBinding::set(Note note) const {
    if (!m_store) return;
    note.id = m_id;
    m_store->storeEdited(std::move(note));
}

} // namespace nimbral
