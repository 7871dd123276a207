#pragma once

#include <QString>
#include <optional>

namespace nimbral {

// What Return does at the end of a list line: the marker that starts the next line and the length
// of this line's own marker. Nothing for a line that is no list item.
struct ListContinuation {
    QString nextMarker;
    int markerLength = 0;

    // `line` is the caret's line without its line feed.
    static std::optional<ListContinuation> of(const QString& line);
    bool operator==(const ListContinuation&) const = default;
};

} // namespace nimbral
