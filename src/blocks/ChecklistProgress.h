#pragma once

#include "model/ContentRecords.h"

namespace nimbral {

// How far a checklist is done: the header's bar and its "done/total" text.
struct ChecklistProgress {
    qsizetype done = 0;
    qsizetype count = 0;

    static ChecklistProgress of(const QList<ChecklistItem>& items);

    // Never 0, so an empty list draws an empty bar rather than dividing by nothing.
    qsizetype total() const { return std::max<qsizetype>(count, 1); }
    double fraction() const { return double(done) / double(total()); }
    bool complete() const { return count > 0 && done == count; }
    QString text() const;
    bool operator==(const ChecklistProgress&) const = default;
};

} // namespace nimbral
