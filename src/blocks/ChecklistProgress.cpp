/*
 * Counts done items and writes "done/count", so 2 of 5 done gives "2/5".
 */
#include "blocks/ChecklistProgress.h"

#include <algorithm>

namespace nimbral {

ChecklistProgress ChecklistProgress::of(const QList<ChecklistItem>& items) {
    const auto done = std::count_if(items.cbegin(), items.cend(), [](const auto& item) { return item.done; });
    return {qsizetype(done), items.size()};
}

QString ChecklistProgress::text() const {
    return QString::number(done) + u'/' + QString::number(count);
}

} // namespace nimbral
