#pragma once

#include "model/JsonRange.h"
#include "model/Note.h"
#include "platform/FilePieces.h"

#include <QHash>
#include <memory>

namespace nimbral {

// Makes the notes file out of the last one written or read: a note still equal to the one that file
// holds is copied from it by the kernel, only the others are encoded, so neither the file's bytes
// nor a second copy of them stay in memory. Each note is kept beside a copy of it (an unchanged note
// compares equal cheaply because it still shares its block list with that copy).
class NotesEncoder {
public:
    // `notes` as read from `file`, each at its range there; a note with an empty range is encoded.
    void start(const QList<Note>& notes, const QList<JsonRange>& ranges, FileSource file);
    // The pieces of the file for `notes`; everything is encoded when no file to copy from is left.
    FilePieces encode(const QList<Note>& notes);
    // The pieces of the last `encode` now make up `file`, which later ones copy from.
    void written(FileSource file);
    // Whether the file copied from was written into by someone else since: its ranges are no longer
    // the notes, and the next encoding takes nothing from it.
    bool sourceChanged() const;

private:
    struct Entry {
        Note note;
        JsonRange range;
    };
    std::shared_ptr<const FileSource> m_source;
    QHash<QUuid, Entry> m_inSource;
    QHash<QUuid, Entry> m_encoded; // where the last pieces put each note
};

} // namespace nimbral
