#pragma once

#include <QString>
#include <QUuid>
#include <optional>
#include <string_view>

namespace nimbral {

// The stored form of an identifier: 36 characters, upper-case hexadecimal in 8-4-4-4-12 groups.
inline constexpr qsizetype uuidLength = 36;
QString uuidString(const QUuid& id);
void appendUuid(QByteArray& out, const QUuid& id);
// Writes the stored form to the `uuidLength` characters at `out`.
void writeUuid(char* out, const QUuid& id);

// Reads the canonical form in either case; anything else (braces, missing hyphens) is refused.
std::optional<QUuid> parseUuid(std::string_view text);
std::optional<QUuid> parseUuid(const QString& text);

} // namespace nimbral
