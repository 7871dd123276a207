#pragma once

#include "store/Alert.h"
#include "store/ImportResult.h"

// What an import from folders of files tells the user.
namespace nimbral::LibraryImportAlerts {

// The outcome: how many notes were added, how many were there before, which files could not be read.
Alert result(const ImportResult& result);

// A path that holds nothing to import.
QString nothingToRead(const QString& path);

} // namespace nimbral::LibraryImportAlerts
