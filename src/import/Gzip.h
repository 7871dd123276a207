#pragma once

#include <QByteArray>
#include <optional>

namespace nimbral::Gzip {

// The bytes inside a gzip (or zlib) stream; nothing when the stream is damaged or unpacks to more
// than `limit` bytes.
std::optional<QByteArray> inflate(const QByteArray& packed, qsizetype limit = 256 * 1024 * 1024);

} // namespace nimbral::Gzip
