#pragma once

#include "model/Date.h"

#include <QString>
#include <optional>

namespace nimbral {

// The block of `key: value` lines between two "---" lines at the top of a Markdown file, as far as
// notes use it: identity, title, dates, pinned and kind. Keys it does not know are passed over.
struct FrontMatter {
    QString id;
    QString title;
    std::optional<Date> created;
    std::optional<Date> updated;
    bool pinned = false;
    QString kind;

    // The block with its closing line and a blank line after it; dates in UTC, ISO 8601.
    QString text() const;

    struct Split;
    // The front matter of a file's text and the text after it; the whole text when there is none.
    static Split split(const QString& markdown);

    bool operator==(const FrontMatter&) const = default;
};

struct FrontMatter::Split {
    FrontMatter fields;
    QString body;
};

} // namespace nimbral
