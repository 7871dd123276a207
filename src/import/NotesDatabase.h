#pragma once

#include "import/AppleNotesFolder.h"

#include <QList>
#include <QString>
#include <variant>

namespace nimbral::NotesDatabase {

// Reads the accounts, folders and notes of a Notes database copied from a Mac (`path` is the
// NoteStore.sqlite file or the folder holding it, with its NoteStore.sqlite-wal beside it): folders
// in the order an account lists them, each before its subfolders; Recently Deleted, smart folders
// and what is marked for deletion left out; locked notes without a body. Works on a private copy,
// so the files are never changed. Gives a message for the user when the file cannot be read.
std::variant<QList<AppleNotesFolder>, QString> read(const QString& path);

} // namespace nimbral::NotesDatabase
