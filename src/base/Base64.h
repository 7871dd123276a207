#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

namespace nimbral::Base64 {

// Standard alphabet with padding; anything else (other characters, a length that is not a multiple
// of four, misplaced padding) gives nothing.
std::optional<QByteArray> decode(std::string_view text);

} // namespace nimbral::Base64
