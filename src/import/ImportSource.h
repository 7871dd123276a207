#pragma once

#include "import/ImportedLibrary.h"

#include <QString>
#include <QStringList>
#include <optional>

// What a path given to the import holds, and reading the folder kinds this layer reads itself.
namespace nimbral::ImportSource {

enum class Kind {
    markdownFolder, // any other folder: Markdown and plain-text files
    noteFiles,      // a folder of ".note" files
    notesDatabase,  // a Notes database copied from a Mac (the file or its folder)
};

// Nothing when the path is neither a folder nor a Notes database.
std::optional<Kind> kindOf(const QString& path);

// Reads a Markdown folder or a folder of note files.
ImportedLibrary read(const QString& path, Kind kind, double fontSize);

// The note-file folders of the user's notes programs that exist, under the data home.
QStringList noteFileFolders();

} // namespace nimbral::ImportSource
