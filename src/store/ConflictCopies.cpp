#include "store/ConflictCopies.h"

#include "model/NoteJson.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nimbral {
namespace {

// The names clients give a conflicting "notes.json": Syncthing, Nextcloud and ownCloud, Dropbox,
// the OneDrive client's safe backups, and rclone bisync (current and older forms).
const QStringList copyPatterns = {
    QStringLiteral("notes.sync-conflict-*.json"), QStringLiteral("notes (*conflicted copy*).json"),
    QStringLiteral("notes-*-safeBackup-*.json"),  QStringLiteral("notes.json.conflict*"),
    QStringLiteral("notes.json..path*"),
};

} // namespace

ConflictCopies ConflictCopies::beside(const QString& notesFile) {
    const QFileInfo file(notesFile);
    QDir folder = file.absoluteDir();
    folder.setNameFilters(copyPatterns);
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    folder.setSorting(QDir::Name);

    ConflictCopies copies;
    for (const QString& name : folder.entryList()) {
        const QString path = folder.filePath(name);
        copies.paths.append(path);
        const auto bytes = AtomicFile::read(path);
        if (!bytes) continue;
        if (auto decoded = NoteJson::decodeNotes(*bytes); decoded.value)
            copies.readable.append(*decoded.value);
    }
    return copies;
}

void ConflictCopies::remove() const {
    for (const QString& path : paths)
        QFile::remove(path);
}

} // namespace nimbral
