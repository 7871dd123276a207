#pragma once

#include "model/Note.h"

#include <QStringList>

namespace nimbral {

// The copies of "notes.json" that sync clients leave beside it when two computers wrote it at
// once: each holds one computer's notes, which a pull merges like another version of the file.
struct ConflictCopies {
    QStringList paths;           // the copies that read and decode, in name order
    QList<QList<Note>> readable; // their notes
    struct Unreadable {
        QString path;
        QString error;
    };
    // Those that do not read or decode, for example cut short by a sync client or by hand.
    QList<Unreadable> unreadable;

    bool isEmpty() const { return paths.isEmpty() && unreadable.isEmpty(); }

    // The copies beside `notesFile`, read without following links. A copy that is not a regular
    // file or is too large to read counts as unreadable. Costs one directory listing.
    static ConflictCopies beside(const QString& notesFile);
    // Whether there are any, without reading them. Costs one directory listing.
    static bool anyBeside(const QString& notesFile);
    // The folder that holds `notesFile` and its copies.
    static QString folderOf(const QString& notesFile);

    // Takes the copies out of the way of later pulls: deletes those that read, whose notes the
    // pull merged, and moves each unreadable one unread to a backup name with one log line, since
    // it may hold the only record of some edit. A copy that cannot be moved is left for the next pull.
    void resolve() const;
};

} // namespace nimbral
