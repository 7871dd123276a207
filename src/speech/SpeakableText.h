#pragma once

#include "model/Note.h"

#include <QString>

namespace nimbral {

// What reading a note aloud says: its title, then its content in sentences, by the note's kind.
QString speakableText(const Note& note);

} // namespace nimbral
