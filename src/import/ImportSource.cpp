/*
 * Works out what an import path holds and reads the folder kinds handled here. kindOf checks for a
 * Notes database first, then a folder of note files, and treats any other folder as Markdown. read
 * passes the two folder kinds to their readers, and noteFileFolders lists the gnote and tomboy
 * folders under the data home that hold notes.
 */
#include "import/ImportSource.h"

#include "import/GnoteFolderReader.h"
#include "import/MarkdownFolderReader.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace nimbral::ImportSource {

std::optional<Kind> kindOf(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile() && info.suffix().compare(u"sqlite", Qt::CaseInsensitive) == 0) return Kind::notesDatabase;
    if (!info.isDir()) return std::nullopt;
    if (QFileInfo(QDir(path).filePath(QStringLiteral("NoteStore.sqlite"))).isFile()) return Kind::notesDatabase;
    if (GnoteFolderReader::holdsNotes(path)) return Kind::noteFiles;
    return Kind::markdownFolder;
}

// Every kind other than noteFiles, notesDatabase included, goes to the Markdown reader.
ImportedLibrary read(const QString& path, Kind kind, double fontSize) {
    return kind == Kind::noteFiles ? GnoteFolderReader::read(path, fontSize)
                                   : MarkdownFolderReader::read(path, fontSize);
}

QStringList noteFileFolders() {
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QStringList found;
    for (const QString& name : {QStringLiteral("gnote"), QStringLiteral("tomboy")})
        if (const QString folder = QDir(home).filePath(name); GnoteFolderReader::holdsNotes(folder))
            found.append(folder);
    return found;
}

} // namespace nimbral::ImportSource
