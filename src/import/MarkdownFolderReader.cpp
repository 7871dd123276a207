/*
 * Walks a folder tree and turns it into an ImportedLibrary. Every path is collected and sorted,
 * and hidden paths are dropped. Each folder is recorded by its path parts, and each Markdown or
 * text file becomes a note filed under its folder's parts. Files that will not open are listed
 * with their error instead.
 */
#include "import/MarkdownFolderReader.h"

#include "import/MarkdownNote.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>

namespace nimbral::MarkdownFolderReader {
namespace {

QString decoded(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // A decode error means the bytes are not UTF-8; Latin-1 maps every byte to a character, so the
    // fallback cannot fail.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool isNoteFile(const QFileInfo& file) {
    const QString suffix = file.suffix().toLower();
    return suffix == QLatin1String("md") || suffix == QLatin1String("markdown") || suffix == QLatin1String("txt");
}

} // namespace

ImportedLibrary read(const QString& root, double fontSize) {
    ImportedLibrary library;
    const QDir top(root);
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList entries;
    while (it.hasNext())
        entries.append(it.next());
    entries.sort(); // a parent comes before what it holds, and the order does not depend on the disk
    for (const QString& path : entries) {
        const QString relative = top.relativeFilePath(path);
        QStringList parts = relative.split(u'/');
        // Every part is checked, not only the last, so a file inside a hidden folder such as
        // ".git/a.md" is skipped too.
        if (std::any_of(parts.cbegin(), parts.cend(), [](const QString& p) { return p.startsWith(u'.'); }))
            continue;
        const QFileInfo info(path);
        if (info.isDir()) {
            library.folders.append(parts);
            continue;
        }
        if (!isNoteFile(info)) continue;
        // Dropping the file name leaves the note's folder path; a file at the root gets an empty
        // list.
        parts.removeLast();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            library.unreadable.append(QStringLiteral("%1: %2").arg(relative, file.errorString()));
            continue;
        }
        library.notes.append({MarkdownNote::read(decoded(file.readAll()), info, fontSize), parts});
    }
    return library;
}

} // namespace nimbral::MarkdownFolderReader
