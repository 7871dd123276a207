#include "store/ConflictCopies.h"

#include "base/SystemLog.h"
#include "model/NoteJson.h"
#include "platform/FolderHandle.h"
#include "store/UnreadableBackup.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace nimbral {
namespace {

// The names clients give a conflicting "notes.json": Syncthing, Nextcloud and ownCloud, Dropbox,
// the OneDrive client's safe backups, and rclone bisync (current and older forms).
const QStringList copyPatterns = {
    QStringLiteral("notes.sync-conflict-*.json"), QStringLiteral("notes (*conflicted copy*).json"),
    QStringLiteral("notes-*-safeBackup-*.json"),  QStringLiteral("notes.json.conflict*"),
    QStringLiteral("notes.json..path*"),
};

const QDir::Filters copyFilter = QDir::Files | QDir::Hidden | QDir::CaseSensitive;

QDir copiesFolder(const QString& notesFile) {
    QDir folder(ConflictCopies::folderOf(notesFile));
    folder.setNameFilters(copyPatterns);
    folder.setFilter(copyFilter);
    folder.setSorting(QDir::Name);
    return folder;
}

} // namespace

ConflictCopies ConflictCopies::beside(const QString& notesFile) {
    const QDir folder = copiesFolder(notesFile);
    ConflictCopies copies;
    const auto handle = FolderHandle::open(folder.path(), FolderHandle::Links::refuse);
    if (!handle) return copies;
    for (const QString& name : folder.entryList()) {
        const QString path = folder.filePath(name);
        const FileRead file = handle->read(name);
        if (!file.isRead()) {
            copies.unreadable.append({path, file.reason()});
            continue;
        }
        auto decoded = NoteJson::decodeNotes(file.bytes);
        if (!decoded.value) {
            copies.unreadable.append({path, decoded.error});
            continue;
        }
        copies.paths.append(path);
        copies.readable.append(std::move(*decoded.value));
    }
    return copies;
}

bool ConflictCopies::anyBeside(const QString& notesFile) {
    return !copiesFolder(notesFile).isEmpty(copyFilter);
}

QString ConflictCopies::folderOf(const QString& notesFile) {
    // Cut at the last separator rather than asking QFileInfo, since every sync check calls this.
    const qsizetype slash = notesFile.lastIndexOf(u'/');
    if (slash < 0) return QStringLiteral(".");
    return notesFile.first(std::max<qsizetype>(slash, 1));
}

void ConflictCopies::resolve() const {
    if (isEmpty()) return;
    const auto folder =
        FolderHandle::open(folderOf(unreadable.isEmpty() ? paths.first() : unreadable.first().path),
                           FolderHandle::Links::refuse);
    if (!folder) return;
    for (const QString& path : paths)
        folder->remove(QFileInfo(path).fileName());
    // Moved by name, never read: a copy may be a link or too large to hold in memory.
    for (const Unreadable& copy : unreadable) {
        if (const auto backup = UnreadableBackup::moveAside(*folder, QStringLiteral("notes"),
                                                            QFileInfo(copy.path).fileName()))
            SystemLog::write(QStringLiteral("could not read conflict copy %1 (%2); kept as %3")
                                 .arg(copy.path, copy.error, *backup));
    }
}

} // namespace nimbral
