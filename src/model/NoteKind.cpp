/*
 * Maps each note kind to its lowercase name and back through one table, whose order must match the
 * enum's so that names[i] names NoteKind(i).
 */
#include "model/NoteKind.h"

#include <array>

namespace nimbral {
namespace {

constexpr std::array<std::string_view, 5> names = {"text", "checklist", "board", "mindmap", "drawing"};

} // namespace

std::string_view kindName(NoteKind kind) {
    return names[size_t(kind)];
}

std::optional<NoteKind> kindFromName(std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return NoteKind(i);
    return std::nullopt;
}

} // namespace nimbral
