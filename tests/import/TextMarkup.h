#pragma once

#include "model/Note.h"
#include "text/StyledText.h"

namespace nimbral::test {

// Styled text written out so a golden file shows every attribute the conventions use: one line per
// paragraph, its list depth first ("d1 ") when it has one, and each run that is not plain body text
// in braces with its tags, such as "{b,pt22|Title}" or "{link=https://x|site}".
QString markup(const StyledText& text, double bodySize);

// A note as its kind, title, dates, folder and content (text notes through `markup`).
QString describe(const Note& note, const QStringList& folder, double bodySize);

} // namespace nimbral::test
