/*
 * Reads and writes drag payloads of the form kind, colon, UUID, where kind is "note" or "folder".
 */
#include "store/FolderDrop.h"

#include "model/Uuid.h"

namespace nimbral {
namespace {

const QString notePrefix = QStringLiteral("note");
const QString folderPrefix = QStringLiteral("folder");

} // namespace

std::optional<FolderDrop> FolderDrop::parse(const QString& payload) {
    const qsizetype colon = payload.indexOf(u':');
    // The colon needs text on both sides, so ":abc" and "note:" fail; indexOf takes the first
    // colon, so "note:x:y" hands "x:y" to parseUuid.
    if (colon <= 0 || colon == payload.size() - 1) return std::nullopt;
    const QStringView kind = QStringView(payload).first(colon);
    const auto id = parseUuid(payload.sliced(colon + 1));
    if (!id) return std::nullopt;
    // The kind is compared only after the id has parsed.
    if (kind == notePrefix) return FolderDrop{Kind::note, *id};
    if (kind == folderPrefix) return FolderDrop{Kind::folder, *id};
    return std::nullopt;
}

QString FolderDrop::payload() const {
    // Writes the same prefix and colon that `parse` splits on.
    return (kind == Kind::note ? notePrefix : folderPrefix) + u':' + uuidString(id);
}

} // namespace nimbral
