#include "store/NoteFiles.h"

#include "base/SystemLog.h"
#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "platform/CloudFolder.h"
#include "platform/UserDefaults.h"
#include "store/DataFolders.h"
#include "store/NotePreload.h"
#include "store/SyncTexts.h"
#include "store/UnreadableBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <filesystem>

namespace nimbral {
namespace {

constexpr int syncCheckIntervalMs = 5000;

QString notesFileIn(const QString& folder) {
    return folder + QStringLiteral("/notes.json");
}

} // namespace

NoteFiles::NoteFiles(UserDefaults& defaults, const std::optional<QString>& folder)
    : m_defaults(defaults) {
    useFolder(folder ? QDir(*folder).absolutePath() : DataFolders::dataFolder(defaults));
}

void NoteFiles::startPreload(UserDefaults& defaults) {
    NotePreload::start(notesFileIn(DataFolders::dataFolder(defaults)));
}

bool NoteFiles::isSynced() const {
    return QFileInfo(m_notesFile).absolutePath() != DataFolders::localFolder();
}

std::optional<QList<Note>> NoteFiles::loadNotes(bool usePreload) {
    std::optional<NotePreload::Result> loaded;
    if (usePreload) loaded = NotePreload::take(m_notesFile);
    if (!loaded) {
        loaded.emplace();
        if (const auto bytes = AtomicFile::read(m_notesFile)) loaded->decoded = NoteJson::decodeNotes(*bytes);
    }
    if (!loaded->decoded) return std::nullopt;
    if (!loaded->decoded->value) {
        backUpUnreadable(loaded->decoded->error);
        return std::nullopt;
    }
    return std::move(loaded->decoded->value);
}

void NoteFiles::backUpUnreadable(const QString& error) const {
    const QString backup = UnreadableBackup::freePath(m_folder);
    QFile::copy(m_notesFile, backup);
    SystemLog::write(QStringLiteral("could not read notes (%1); backup saved to %2").arg(error, backup));
}

QList<Folder> NoteFiles::loadFolders() const {
    const auto bytes = AtomicFile::read(m_foldersFile);
    if (!bytes) return {};
    return NoteJson::decodeFolders(*bytes).value.value_or(QList<Folder>{});
}

std::optional<QString> NoteFiles::save(const QList<Note>& notes, const QList<Folder>& folders) {
    auto error = AtomicFile::write(m_notesFile, m_encoder.encode(notes));
    if (!error) error = AtomicFile::write(m_foldersFile, NoteJson::encodeFolders(folders));
    if (error) SystemLog::write(QStringLiteral("save failed: ") + *error);
    return error;
}

void NoteFiles::markSynced(const QList<Note>& notes, const QList<Folder>& folders) {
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
        if (!cloud) return SyncTexts::noCloudFolder;
        std::error_code error;
        std::filesystem::create_directories(QFile::encodeName(*cloud).toStdString(), error);
        if (error) return SyncTexts::couldNotMakeFolder + QString::fromStdString(error.message());
        useFolder(*cloud);
    } else {
        useFolder(DataFolders::localFolder());
    }
    m_defaults.set(DataFolders::syncKey, on);
    return std::nullopt;
}

void NoteFiles::useFolder(const QString& folder) {
    m_folder = folder;
    QDir().mkpath(m_folder);
    m_notesFile = notesFileIn(m_folder);
    m_foldersFile = m_folder + QStringLiteral("/folders.json");
    m_diskSync = DiskSync();
}

void NoteFiles::startSyncWatch(std::function<void()> check) {
    m_syncWatch.setInterval(syncCheckIntervalMs);
    // Both connections end with the timer, so a check never reaches files that are gone.
    QObject::connect(&m_syncWatch, &QTimer::timeout, &m_syncWatch, check);
    m_syncWatch.start();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::applicationStateChanged, &m_syncWatch,
                         [check](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive) check();
                         });
}

} // namespace nimbral
