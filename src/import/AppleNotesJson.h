#pragma once

#include "import/AppleNotesFolder.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace nimbral::AppleNotesJson {

// The exporter's output: a JSON array of folders, each with its notes.
QByteArray encode(const QList<AppleNotesFolder>& folders);

// Every key is required with its type, except "parent", which may be null or missing; other keys
// are ignored. Nothing when the text is not such an array.
std::optional<QList<AppleNotesFolder>> decode(const QByteArray& json);

} // namespace nimbral::AppleNotesJson
