#pragma once

#include "store/AppleNotesDialogs.h"

#include <optional>

class QWidget;

namespace nimbral::AppleNotesImportDialogs {

// The import's alerts as modal message boxes and the database picked in a file dialog, over
// `parent`.
AppleNotesDialogs make(QWidget* parent = nullptr);

// Asks for the NoteStore.sqlite copied from a Mac; nothing when the user cancels.
std::optional<QString> chooseDatabase(QWidget* parent = nullptr);

} // namespace nimbral::AppleNotesImportDialogs
