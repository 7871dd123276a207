#pragma once

#include "model/Note.h"

#include <QList>
#include <QStringList>

namespace nimbral {

// Notes read from another program's files, before they are placed in the store.
struct ImportedLibrary {
    struct Entry {
        Note note;          // its sourceID says where it came from, so it is imported only once
        QStringList folder; // folder names from the top level down; empty for none
    };

    QList<Entry> notes;
    QList<QStringList> folders; // every folder the source has, empty ones too
    QStringList unreadable;     // the files that could not be read, each with the reason
};

} // namespace nimbral
