#pragma once

#include "model/Note.h"

#include <QStringList>

namespace nimbral {

// The copies of "notes.json" that sync clients leave beside it when two computers wrote it at
// once: each holds one computer's notes, which a pull merges like another version of the file.
struct ConflictCopies {
    QStringList paths;           // every copy found, readable or not
    QList<QList<Note>> readable; // the notes of those that read and decode, in path order

    // The copies beside `notesFile`, read. Costs one directory listing.
    static ConflictCopies beside(const QString& notesFile);
    // Whether there are any, without reading them. Costs one directory listing.
    static bool anyBeside(const QString& notesFile);
    // The folder that holds `notesFile` and its copies.
    static QString folderOf(const QString& notesFile);

    // Deletes every copy found; a copy that cannot be deleted is left for the next pull.
    void remove() const;
};

} // namespace nimbral
