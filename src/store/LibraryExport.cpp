/*
 * Exports the library as folders, Markdown files and PNG drawings. LibraryMarkdown plans the
 * names, asking whether each candidate path already exists in the target. The code then makes the
 * planned folders, then writes each note's pictures and text and stamps the note's dates on the
 * text file. Failures are gathered in a Report and never stop the export. Report::text turns the
 * counts and failures into the closing message.
 */
#include "store/LibraryExport.h"

#include "model/LibraryMarkdown.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nimbral::LibraryExport {
namespace {

// A new file only: one that appeared since the names were chosen is left alone.
std::optional<QString> writeNew(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // If a file with this name appeared after the plan was made, the open fails. Its error string
    // then ends up in the report, so that file is never overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file.errorString();
    // A short write or failed flush removes the partial file, so no truncated note stays behind.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.remove();
        return error;
    }
    return std::nullopt;
}

void setTimes(const QString& path, Date created, Date updated) {
    QFile file(path);
    // ExistingOnly keeps this from creating an empty file when the note's file is gone. Every
    // failure here is ignored, so the times are best effort.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return;
    // Few file systems let a birth time be set; the modification time is what others read.
    file.setFileTime(Dates::toDateTime(created), QFileDevice::FileBirthTime);
    file.setFileTime(Dates::toDateTime(updated), QFileDevice::FileModificationTime);
    // The access time gets the updated date as well, so it does not show the moment of export.
    file.setFileTime(Dates::toDateTime(updated), QFileDevice::FileAccessTime);
}

} // namespace

QString Report::text(const QString& directory) const {
    QString out = QCoreApplication::translate("LibraryExport", "Exported %1 notes in %2 folders to %3.")
                      .arg(notes)
                      .arg(folders)
                      .arg(directory);
    if (!failed.isEmpty())
        out += QCoreApplication::translate("LibraryExport", "\nCould not write:\n") + failed.join(u'\n');
    return out;
}

Report write(const QString& directory, const QList<Note>& notes, const QList<Folder>& folders,
             const std::function<QByteArray(const QList<Stroke>&)>& png) {
    Report report;
    const QDir root(directory);
    // mkpath of "." makes the chosen directory and any missing parents. If that fails, nothing
    // else is tried and the report holds only this line.
    if (!root.mkpath(QStringLiteral("."))) {
        report.failed.append(
            QCoreApplication::translate("LibraryExport", "%1: the folder cannot be made").arg(directory));
        return report;
    }
    const LibraryMarkdown plan = LibraryMarkdown::of(
        notes, folders, [&](const QString& path) { return QFileInfo::exists(root.filePath(path)); });
    for (const QString& folder : plan.folders) {
        // A folder that cannot be made is reported, but its notes are still tried. Each of them
        // then fails on its own open and is reported too.
        if (root.mkdir(folder))
            ++report.folders;
        else
            report.failed.append(
                QCoreApplication::translate("LibraryExport", "%1: the folder cannot be made").arg(folder));
    }
    for (const LibraryMarkdown::File& file : plan.files) {
        std::optional<QString> error;
        // Every picture is tried even after one fails. value_or keeps only the first error, so a
        // note whose picture and text both fail reports the picture.
        for (const NoteMarkdown::Picture& picture : file.pictures)
            if (const auto failed = writeNew(root.filePath(picture.fileName), png(picture.strokes)))
                error = error.value_or(QStringLiteral("%1: %2").arg(picture.fileName, *failed));
        // The text file is written even when a picture failed, but such a note is not counted and
        // its times are not set.
        if (const auto failed = writeNew(root.filePath(file.path), file.text.toUtf8()))
            error = error.value_or(QStringLiteral("%1: %2").arg(file.path, *failed));
        if (error) {
            report.failed.append(*error);
            continue;
        }
        // Only a note whose every file was written gets its dates and counts toward the total.
        setTimes(root.filePath(file.path), file.created, file.updated);
        ++report.notes;
    }
    return report;
}

} // namespace nimbral::LibraryExport
