#pragma once

#include <QString>

namespace nimbral {

// One note as the exporter reports it.
struct AppleNote {
    QString id;          // its identifier in Notes; becomes the imported note's sourceID
    QString name;        // its first line
    QString body;        // HTML; empty for a locked note
    double created = 0;  // seconds since 1970, with fraction
    double modified = 0; // same unit
    bool locked = false;
    bool operator==(const AppleNote&) const = default;
};

} // namespace nimbral
