#pragma once

#include <QDateTime>

namespace nimbral {

// A point in time as stored: seconds since 1 January 2001 00:00:00 UTC, fractional.
using Date = double;

namespace Dates {

// Seconds from the Unix epoch to the reference date.
inline constexpr double referenceOffset = 978307200.0;

Date now();
QDateTime toDateTime(Date date);
Date fromDateTime(const QDateTime& dateTime);

} // namespace Dates
} // namespace nimbral
