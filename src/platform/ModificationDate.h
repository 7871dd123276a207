#pragma once

#include <QString>
#include <compare>
#include <optional>

namespace nimbral {

// A file's modification time at the file system's full precision, so two writes within the same
// second are still told apart.
struct ModificationDate {
    qint64 seconds = 0; // since the Unix epoch
    qint64 nanoseconds = 0;

    auto operator<=>(const ModificationDate&) const = default;

    // One attribute read; nothing when the file is missing or cannot be examined.
    static std::optional<ModificationDate> of(const QString& path);
    // The clock the file system dates changes by, which advances in steps of a few milliseconds:
    // a file dated at or after it may still change without its date showing.
    static ModificationDate fileClockNow();
};

} // namespace nimbral
