#pragma once

#include "import/AppleNotesFolder.h"
#include "store/AppleNotesDialogs.h"
#include "store/ImportResult.h"

namespace nimbral {
class NoteStore;
}

// The steps of an Apple Notes import around a store: asking, reading in the background, placing
// in batches on the main thread, reporting. Each step after the first runs from the event loop and
// does nothing once the store is gone.
namespace nimbral::AppleNotesImport {

// Asks, then reads the notes off the main thread and hands them to the store's addImported.
void start(NoteStore& store, const AppleNotesDialogs& dialogs);

// Reads the notes of the database at `databasePath` off the main thread (without asking first) and
// hands them to the store's addImported; a failure is reported through `present`.
void read(NoteStore& store, const QString& databasePath, const AlertPresenter& present);

// Places the folders at once and adds the notes 15 at a time, showing the progress in the store's
// activity between batches; the store's finish ends it.
void place(NoteStore& store, const QList<AppleNotesFolder>& folders);

// Clears the activity, saves, opens the "Apple Notes" folder and reports through `present`.
void finish(NoteStore& store, const ImportResult& result, const AlertPresenter& present);

} // namespace nimbral::AppleNotesImport
