#pragma once

#include <QString>

namespace nimbral::AppleNotesExporter {

// The exporter mode: prints the folders and notes of a copied Notes database as the JSON the
// importer reads and returns 0, or prints one line saying why it can't on standard error and
// returns 1.
int run(const QString& databasePath);

} // namespace nimbral::AppleNotesExporter
