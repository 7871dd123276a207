#pragma once

#include "model/Note.h"

class QMenu;

namespace nimbral {

// What Linux offers for sharing a note: mail with the share file attached, copy, and opening the
// share file in the desktop's default application. When no share file could be written, mail
// carries the text alone and open is left out.
struct ShareMenu {
    // Adds the items for `note` to `menu`.
    static void fill(QMenu& menu, const Note& note, double fontSize);
    // The arguments of xdg-email for the note: its title as subject, its share text as body, and
    // the share file attached when there is one.
    static QStringList mailArguments(const Note& note, const std::optional<QString>& file);
};

} // namespace nimbral
