#pragma once

#include "editor/EditorCommand.h"

#include <functional>

namespace nimbral {

class NimbralTextView;

// Where the slash menu plugs into a text view: it sees key commands first, follows changes of the
// text and the selection, may open when "/" is typed, and hides when the view loses the focus.
struct SlashMenuHooks {
    std::function<bool(NimbralTextView&, EditorCommand)> handle; // true consumes the command
    std::function<void(NimbralTextView&)> update;
    std::function<bool(NimbralTextView&, int position)> canOpen;
    std::function<void(NimbralTextView&, int position)> open;
    std::function<void()> hide;
};

} // namespace nimbral
