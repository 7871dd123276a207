#pragma once

#include <optional>
#include <string_view>

namespace nimbral {

// What a note holds: blocks (text) or one structured content of its own. Blocks have the same kinds.
enum class NoteKind { text, checklist, board, mindmap, drawing };
using BlockKind = NoteKind;

std::string_view kindName(NoteKind kind);
std::optional<NoteKind> kindFromName(std::string_view name);

} // namespace nimbral
