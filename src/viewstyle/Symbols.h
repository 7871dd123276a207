#pragma once

#include <QIcon>

namespace nimbral::Symbols {

// The theme icon standing for a symbol name of the views ("folder.fill", "pin"...), from the
// desktop's theme with Breeze behind it; an empty icon for a name not in the table.
QIcon icon(const QString& symbol);
// Picks the light or dark Breeze icons to match the window's appearance.
void useDarkIcons(bool dark);

} // namespace nimbral::Symbols
