#pragma once

#include "app/MenuCommand.h"

class QWidget;

namespace nimbral {

class EditorBridge;

// The Format menu and the find items, carried out on the text the user works on. The font and
// colour dialogs open over `window` and apply what is chosen to the selection, or to what is typed
// next.
namespace FormatCommands {

// False for a command that is not one of these.
bool perform(MenuCommand command, EditorBridge& bridge, QWidget* window);

} // namespace FormatCommands

} // namespace nimbral
