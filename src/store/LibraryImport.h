#pragma once

#include "store/Alert.h"
#include "store/ImportResult.h"

#include <QString>
#include <variant>

namespace nimbral {
class NoteStore;
}

// Importing what a path holds: a Markdown folder, a folder of note files or a copied Notes
// database (which goes the Apple Notes way).
namespace nimbral::LibraryImport {

// Reads off the main thread, adds the notes in batches and reports through `present`.
void start(NoteStore& store, const QString& path, const AlertPresenter& present);

struct Finished {
    ImportResult result;
    Alert report;
};

// The same on the calling thread, saved at the end, for the command line; or why nothing could
// be read.
std::variant<Finished, QString> run(NoteStore& store, const QString& path);

} // namespace nimbral::LibraryImport
