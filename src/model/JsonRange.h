#pragma once

#include <QtGlobal>

namespace nimbral {

// Where one value's JSON lies in the bytes of a file, in bytes from the start.
struct JsonRange {
    qint64 offset = 0;
    qint64 length = 0;

    bool isEmpty() const { return length == 0; }
};

} // namespace nimbral
