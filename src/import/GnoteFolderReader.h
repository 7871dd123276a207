#pragma once

#include "import/ImportedLibrary.h"

// The ".note" files directly in a folder (the deleted notes in its "Backup" folder are not read):
// each a text note, in a folder named after its notebook; templates are left out, and a file that
// cannot be read is reported by name while the others are read.
namespace nimbral::GnoteFolderReader {

ImportedLibrary read(const QString& folder, double fontSize);

// Whether the folder holds any ".note" file.
bool holdsNotes(const QString& folder);

} // namespace nimbral::GnoteFolderReader
