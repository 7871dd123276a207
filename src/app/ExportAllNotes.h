#pragma once

#include "store/Alert.h"

#include <QString>

namespace nimbral {
class NoteStore;
}

// "Export All Notes…": writes a copy of the notes and folders as Markdown under `directory` off the
// main thread, showing the work in the store's activity, and reports through `present`.
namespace nimbral::ExportAllNotes {

void start(NoteStore& store, const QString& directory, const AlertPresenter& present);

} // namespace nimbral::ExportAllNotes
