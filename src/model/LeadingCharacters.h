#pragma once

#include <QString>

namespace nimbral {

// The first `count` user-perceived characters of `text`, so no letter is cut in half.
QString leadingCharacters(QStringView text, int count);

} // namespace nimbral
