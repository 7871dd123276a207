#pragma once

#include "model/Folder.h"
#include "model/Note.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

// Writing the whole library as a tree of Markdown files into a folder the user chose (made when
// missing). A file or folder already there is never written over: the export takes the next free
// name. Each note's file gets the note's dates as its times.
namespace nimbral::LibraryExport {

struct Report {
    int notes = 0;
    int folders = 0;
    QStringList failed; // what could not be written, each with the reason

    // "Exported 12 notes in 3 folders to DIR." and the failures, one a line.
    QString text(const QString& directory) const;
};

// `png` gives a drawing's picture. Runs off the main thread: it reads only its arguments.
Report write(const QString& directory, const QList<Note>& notes, const QList<Folder>& folders,
             const std::function<QByteArray(const QList<Stroke>&)>& png);

} // namespace nimbral::LibraryExport
