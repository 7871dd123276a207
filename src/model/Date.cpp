/*
 * Converts between Date, which counts seconds from 2001, and clock or QDateTime values by shifting
 * by referenceOffset. now() keeps microseconds, while QDateTime conversions are in milliseconds.
 */
#include "model/Date.h"

#include <chrono>

namespace nimbral::Dates {

Date now() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return double(sinceEpoch.count()) / 1e6 - referenceOffset;
}

QDateTime toDateTime(Date date) {
    return QDateTime::fromMSecsSinceEpoch(qint64((date + referenceOffset) * 1000.0), Qt::UTC);
}

Date fromDateTime(const QDateTime& dateTime) {
    return double(dateTime.toMSecsSinceEpoch()) / 1000.0 - referenceOffset;
}

} // namespace nimbral::Dates
