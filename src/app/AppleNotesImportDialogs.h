#pragma once

#include "store/AppleNotesDialogs.h"

#include <optional>

class QWidget;

namespace nimbral::AppleNotesImportDialogs {

// The alerts as modal message boxes, the database and the folders picked in file dialogs, over
// `parent`.
AppleNotesDialogs make(QWidget* parent = nullptr);

// Asks for the NoteStore.sqlite copied from a Mac; nothing when the user cancels.
std::optional<QString> chooseDatabase(QWidget* parent = nullptr);

} // namespace nimbral::AppleNotesImportDialogs
