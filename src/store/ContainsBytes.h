#pragma once

#include <QByteArrayView>

namespace nimbral {

// Whether `needle` occurs in `text`, byte for byte. On processors with 256-bit registers it looks
// for the needle's first and last bytes at their distance at 32 places at once and compares the
// rest only where both are: several bytes a cycle and no table made per call, where the C
// library's search is slower; elsewhere it is the C library's search.
bool containsBytes(QByteArrayView text, QByteArrayView needle);

} // namespace nimbral
