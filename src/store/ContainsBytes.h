#pragma once

#include <QByteArrayView>

namespace nimbral {

// Whether `needle` occurs in `text`, byte for byte. Looks for the needle's first and last bytes at
// their distance in many places at once and compares the rest only where both are, which on text
// reads several bytes per cycle and needs no table made per call.
bool containsBytes(QByteArrayView text, QByteArrayView needle);

} // namespace nimbral
