#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace nimbral::Rtfd {

// One file of a flattened RTFD document ("TXT.rtf" or an attachment).
struct Entry {
    QString name;
    QByteArray contents;
    bool operator==(const Entry&) const = default;
};

// The flattened file-wrapper form of formats.md: "rtfd", 0, then a directory record holding the
// entries (written sorted by name).
QByteArray flatten(std::vector<Entry> entries);

// The regular files of the top directory (special names skipped; files of nested directories
// come as "folder/name"). Nothing when the bytes are not a well-formed flattened RTFD: every
// length is checked against the bytes that remain.
std::optional<std::vector<Entry>> unflatten(const QByteArray& data);

} // namespace nimbral::Rtfd
