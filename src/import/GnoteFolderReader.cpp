/*
 * Reads a folder's .note files in name order into one ImportedLibrary, each parsed by
 * GnoteNote::read. A file that cannot be opened or parsed adds a "name: reason" line to unreadable
 * and the loop goes on; templates are dropped.
 */
#include "import/GnoteFolderReader.h"

#include "import/GnoteNote.h"

#include <QDir>
#include <QFile>

namespace nimbral::GnoteFolderReader {
namespace {

QFileInfoList noteFiles(const QString& folder) {
    // Only files directly in the folder, sorted by name, so the import order does not depend on
    // the file system.
    return QDir(folder).entryInfoList({QStringLiteral("*.note")}, QDir::Files, QDir::Name);
}

} // namespace

ImportedLibrary read(const QString& folder, double fontSize) {
    ImportedLibrary library;
    for (const QFileInfo& info : noteFiles(folder)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            library.unreadable.append(QStringLiteral("%1: %2").arg(info.fileName(), file.errorString()));
            continue;
        }
        const auto read = GnoteNote::read(file.readAll(), info.completeBaseName(), fontSize);
        if (const QString* failure = std::get_if<QString>(&read)) {
            library.unreadable.append(QStringLiteral("%1: %2").arg(info.fileName(), *failure));
            continue;
        }
        const GnoteNote& note = std::get<GnoteNote>(read);
        if (note.isTemplate) continue;
        const QStringList path = note.notebook.isEmpty() ? QStringList() : QStringList{note.notebook};
        // Each notebook is listed once as a one-level folder path, in the order first met; a note
        // without a notebook gets the empty path.
        if (!path.isEmpty() && !library.folders.contains(path)) library.folders.append(path);
        library.notes.append({note.note, path});
    }
    return library;
}

bool holdsNotes(const QString& folder) {
    return !noteFiles(folder).isEmpty();
}

} // namespace nimbral::GnoteFolderReader
