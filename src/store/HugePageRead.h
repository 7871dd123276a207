#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace nimbral::HugePageRead {

// Reads a whole file like AtomicFile::read, spare capacity behind the data included, into memory
// the kernel may back with huge pages: a file of a few hundred megabytes then costs a few hundred
// page faults instead of tens of thousands. Nothing when the file cannot be read.
std::optional<QByteArray> read(const QString& path);

} // namespace nimbral::HugePageRead
