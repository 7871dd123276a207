/*
 * Carries out the two-file store: it picks the data folder, reads notes.json and folders.json
 * through a FolderHandle whose link rule depends on whether the folder is the local one, and sets
 * aside files that fail to read or decode. A synced folder that fails to open, or a synced file
 * set aside, puts DiskSync into a held state that later saves report instead of writing. save()
 * opens the folder on the calling thread and returns work that encodes, keeps a version and
 * writes. Switching folders resets the paths and the DiskSync state.
 */
#include "store/NoteFiles.h"

#include "base/SystemLog.h"
#include "model/NoteJson.h"
#include "platform/CloudFolder.h"
#include "platform/UserDefaults.h"
#include "store/DataFolders.h"
#include "store/NotePreload.h"
#include "store/SyncTexts.h"
#include "store/UnreadableBackup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cerrno>
#include <cstring>
#include <memory>

namespace nimbral {
namespace {

constexpr int syncCheckIntervalMs = 5000;
const QString notesName = QStringLiteral("notes.json");
const QString foldersName = QStringLiteral("folders.json");

QString notesFileIn(const QString& folder) {
    return folder + u'/' + notesName;
}

bool isLocal(const QString& folder) {
    return folder == DataFolders::localFolder();
}

// The local folder may be a link the user made; the synced one, written by other computers, may not.
FolderHandle::Links linksIn(const QString& folder) {
    return isLocal(folder) ? FolderHandle::Links::follow : FolderHandle::Links::refuse;
}

} // namespace

NoteFiles::NoteFiles(UserDefaults& defaults, const std::optional<QString>& folder)
    : m_defaults(defaults)
    , m_versions(DataFolders::localFolder() + QStringLiteral("/versions")) {
    // A given folder is made absolute first, so the comparison in isLocal and the file paths also
    // work for a relative path.
    useFolder(folder ? QDir(*folder).absolutePath() : DataFolders::dataFolder(defaults));
}

void NoteFiles::startPreload(UserDefaults& defaults) {
    const QString folder = DataFolders::dataFolder(defaults);
    // The preload opens the folder with the same link rule that loadNotes uses, so its result can
    // stand in for loadNotes' own read.
    NotePreload::start(notesFileIn(folder), linksIn(folder));
}

bool NoteFiles::isSynced() const {
    return !isLocal(m_folder);
}

std::optional<FolderHandle> NoteFiles::openFolder(QString* error) {
    auto folder = FolderHandle::open(m_folder, linksIn(m_folder), error);
    // Checking held() means only the first failure is logged and held, not every later open while
    // saves stay held; a local folder that fails to open holds nothing.
    if (!folder && isSynced() && !m_diskSync.held()) {
        SystemLog::write(QStringLiteral("not using the synced folder %1: %2").arg(m_folder, *error));
        m_diskSync.hold(SyncTexts::savesHeld(SyncTexts::nimbralFolder(), *error), m_notesFile, m_foldersFile);
    }
    return folder;
}

std::optional<QList<Note>> NoteFiles::loadNotes(bool usePreload) {
    std::optional<NotePreload::Result> loaded;
    // take gives nothing when the preload was for another path, for example a folder passed to the
    // constructor, and then the file is read here.
    if (usePreload) loaded = NotePreload::take(m_notesFile);
    QString error;
    const auto folder = openFolder(&error);
    if (!folder) return std::nullopt;
    // A preload that could not open the folder is no reading of the file.
    if (!loaded || loaded->file.status == FileRead::Status::failed) {
        loaded.emplace();
        loaded->file = folder->read(notesName);
        if (loaded->file.isRead()) loaded->decoded = NoteJson::decodeNotes(loaded->file.bytes, &loaded->ranges);
    }
    // A missing file returns nothing and is never backed up; setAside is reached only for a file
    // that exists.
    if (!loaded->file.exists()) return std::nullopt;
    if (loaded->decoded && loaded->decoded->value) {
        // The next save copies the notes still as read from this file rather than encoding them.
        if (auto source = folder->openSame(notesName, loaded->file.identity))
            m_encoder.start(*loaded->decoded->value, loaded->ranges, std::move(*source));
        return std::move(loaded->decoded->value);
    }
    // A file that exists but did not read has no decoding, so the decode error passed on is empty.
    setAside(*folder, notesName, loaded->file, loaded->decoded ? loaded->decoded->error : QString());
    return std::nullopt;
}

QList<Folder> NoteFiles::loadFolders() {
    QString error;
    const auto folder = openFolder(&error);
    if (!folder) return {};
    const FileRead file = folder->read(foldersName);
    if (!file.exists()) return {};
    Decoded<QList<Folder>> decoded;
    // When the file did not read, decoded keeps no value, so it goes to setAside below, as a
    // decode failure does.
    if (file.isRead()) decoded = NoteJson::decodeFolders(file.bytes);
    if (decoded.value) return std::move(*decoded.value);
    setAside(*folder, foldersName, file, decoded.error);
    return {};
}

void NoteFiles::setAside(const FolderHandle& folder, const QString& name, const FileRead& file,
                         const QString& decodeError) {
    const QString reason = UnreadableBackup::setAside(folder, name, file, decodeError);
    // The local file is written over at the next save, its backup kept; a synced one waits for
    // another computer to write it whole.
    if (isSynced())
        m_diskSync.hold(SyncTexts::savesHeld(u'\u201C' + name + u'\u201D', reason), m_notesFile,
                        m_foldersFile);
}

bool NoteFiles::hasNotesFile() const {
    const auto folder = FolderHandle::open(m_folder, linksIn(m_folder));
    // A folder that cannot be opened counts as holding a notes file, so this answers false only
    // when an opened folder has nothing under that name.
    return !folder || folder->holds(notesName);
}

NoteFiles::Write NoteFiles::save(const QList<Note>& notes, const QList<Folder>& folders) {
    QString openError;
    std::optional<FolderHandle> folder = openFolder(&openError);
    // Shared, as the work is copied and a folder handle cannot be.
    auto target = std::make_shared<const Target>(Target{std::move(folder), openError, m_diskSync.held()});
    // The work captures this, so it must run while this NoteFiles lives; the notes and folders are
    // captured by value.
    return [this, notes, folders, target] { return write(notes, folders, *target); };
}

std::optional<QString> NoteFiles::write(const QList<Note>& notes, const QList<Folder>& folders,
                                        const Target& target) {
    // Encoding and the version come before the held and open checks, so versions are still kept
    // while saves cannot reach the folder.
    FilePieces notesBytes = m_encoder.encode(notes);
    const QByteArray foldersBytes = NoteJson::encodeFolders(folders);
    m_versions.take(QDateTime::currentDateTimeUtc(), notesBytes, foldersBytes);
    if (target.held) return target.held;
    // With no folder, the result is the open error from save().
    std::optional<QString> error = target.openError;
    if (const auto& folder = target.folder) {
        std::optional<FileSource> written;
        error = folder->write(notesName, notesBytes, &written);
        if (error && m_encoder.sourceChanged()) {
            // Someone wrote into the file copied from meanwhile: this time every note is encoded.
            notesBytes = m_encoder.encode(notes);
            error = folder->write(notesName, notesBytes, &written);
        }
        // When the write gave back the new file as a source, the encoder takes it for the next
        // save.
        if (written) m_encoder.written(std::move(*written));
        // folders.json is written only after notes.json succeeded, so a failed notes write leaves
        // folders.json untouched.
        if (!error) error = folder->write(foldersName, FilePieces(foldersBytes));
    }
    if (error) SystemLog::write(QStringLiteral("save failed: ") + *error);
    return error;
}

void NoteFiles::markSynced(const QList<Note>& notes, const QList<Folder>& folders) {
    // Local files are never merged, and moving into the synced folder starts from an empty base.
    if (!isSynced()) return;
    m_diskSync.markSynced(m_notesFile, notes, folders);
}

std::optional<DiskSync::State> NoteFiles::changedOnDisk() {
    if (!isSynced()) return std::nullopt;
    return m_diskSync.changedState(m_notesFile, m_foldersFile);
}

DiskSync::Pulled NoteFiles::merge(const DiskSync::State& disk, const QList<Note>& notes,
                                  const QList<Folder>& folders) {
    return m_diskSync.merge(disk, notes, folders);
}

std::optional<QString> NoteFiles::switchSync(bool on) {
    if (on) {
        const auto cloud = CloudFolder::nimbralFolder();
        if (!cloud) return SyncTexts::noCloudFolder();
        if (!FolderHandle::makePath(*cloud))
            return SyncTexts::couldNotMakeFolder() + QString::fromLocal8Bit(std::strerror(errno));
        useFolder(*cloud);
    } else {
        useFolder(DataFolders::localFolder());
    }
    // Reached only after the move, so a failure above leaves both the folder and the preference
    // unchanged.
    m_defaults.set(DataFolders::syncKey, on);
    return std::nullopt;
}

void NoteFiles::useFolder(const QString& folder) {
    m_folder = folder;
    FolderHandle::makePath(m_folder);
    m_notesFile = notesFileIn(m_folder);
    m_foldersFile = m_folder + u'/' + foldersName;
    // A fresh DiskSync drops the held state and the recorded base of the previous folder, so the
    // new folder starts unheld with an empty base.
    m_diskSync = DiskSync();
}

void NoteFiles::startSyncWatch(std::function<void()> check) {
    m_syncWatch.setInterval(syncCheckIntervalMs);
    // Both connections end with the timer, so a check never reaches files that are gone.
    QObject::connect(&m_syncWatch, &QTimer::timeout, &m_syncWatch, check);
    m_syncWatch.start();
    // Without a QGuiApplication, only the timer triggers checks.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::applicationStateChanged, &m_syncWatch,
                         [check](Qt::ApplicationState state) {
                             // Only becoming active triggers a check; going to the background does
                             // not.
                             if (state == Qt::ApplicationActive) check();
                         });
}

} // namespace nimbral
