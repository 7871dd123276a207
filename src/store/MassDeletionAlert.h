#pragma once

#include "store/Alert.h"

namespace nimbral {

// The question asked before a pull deletes `count` of this computer's `total` notes because the
// synced folder no longer holds them. "Keep them" is the default and the Escape answer.
Alert massDeletionAlert(qsizetype count, qsizetype total, std::function<void()> deleteThem,
                        std::function<void()> keepThem);

} // namespace nimbral
