#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace nimbral::AtomicFile {

// Writes the bytes to a temporary file in the same folder, flushes it to disk and renames it over
// `path`, so a reader sees either the old file or the new one, never a part; a link at `path` is
// replaced, not written through. The file is readable by its owner only. Returns the error text
// on failure, when the old file is left untouched.
std::optional<QString> write(const QString& path, const QByteArray& bytes);
// The same for a file made of consecutive pieces, written as they are without joining them first.
std::optional<QString> write(const QString& path, const QList<QByteArrayView>& pieces);

// Reads a whole regular file; nothing when it does not exist, cannot be read or is larger than
// FileRead::sizeLimit(). The buffer keeps spare capacity behind the data for parsers that read a
// few bytes past the end.
std::optional<QByteArray> read(const QString& path);

inline constexpr qsizetype readPadding = 64;

} // namespace nimbral::AtomicFile
