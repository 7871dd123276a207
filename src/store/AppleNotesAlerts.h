#pragma once

#include "store/Alert.h"
#include "store/ImportResult.h"

#include <functional>

namespace nimbral::AppleNotesAlerts {

// The question before an import. With `choosesDatabase` the user is told to pick the database
// copied from a Mac (which "Import" then asks for); otherwise that the system will ask for
// permission. Only "Import" runs `import`.
Alert confirmation(bool choosesDatabase, std::function<void()> import);

// Reading the notes did not work; `description` says why.
Alert failure(const QString& description);

// The outcome of a finished import.
Alert result(const ImportResult& result);

// The activity text between two batches.
QString progress(int done, int total);

} // namespace nimbral::AppleNotesAlerts
