#include "store/ConflictCopies.h"

#include "base/SystemLog.h"
#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "store/UnreadableBackup.h"

#include <QDir>
#include <QFile>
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
    for (const QString& name : folder.entryList()) {
        const QString path = folder.filePath(name);
        const auto bytes = AtomicFile::read(path);
        if (!bytes) {
            copies.unreadable.append({path, QStringLiteral("the file could not be opened")});
            continue;
        }
        auto decoded = NoteJson::decodeNotes(*bytes);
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
    for (const QString& path : paths)
        QFile::remove(path);
    for (const Unreadable& copy : unreadable) {
        const QString backup = UnreadableBackup::freePath(folderOf(copy.path));
        if (QFile::rename(copy.path, backup))
            SystemLog::write(QStringLiteral("could not read conflict copy %1 (%2); kept as %3")
                                 .arg(copy.path, copy.error, backup));
    }
}

} // namespace nimbral
