#pragma once

#include "organize/LanguageModelFailure.h"
#include "organize/LanguageModelServer.h"

namespace nimbral::LanguageModelTexts {

// Why organizing cannot run, for the reason the server gave.
QString unavailable(LanguageModelFailure::Kind kind);

// Where the notes go while they are organized.
QString privacy(const LanguageModelServer& server);

} // namespace nimbral::LanguageModelTexts
