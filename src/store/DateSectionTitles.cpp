/*
 * Gives date-section titles for one fixed now. The constructor computes five day boundaries once,
 * and title compares each date against them. Older dates fall back to a month or year span worked
 * out through the calendar. The span found last is kept, so a run of older dates in one month or
 * year costs one calendar lookup.
 */
#include "store/DateSectionTitles.h"

#include <QCoreApplication>
#include <cmath>

namespace nimbral {
namespace {

QString todayTitle() {
    return QCoreApplication::translate("DateSectionTitles", "Today");
}
QString yesterdayTitle() {
    return QCoreApplication::translate("DateSectionTitles", "Yesterday");
}
QString weekTitle() {
    return QCoreApplication::translate("DateSectionTitles", "Previous 7 Days");
}
QString monthTitle() {
    return QCoreApplication::translate("DateSectionTitles", "Previous 30 Days");
}

// Dates far outside any calendar (or not numbers at all) have no day to count from.
constexpr double largestDate = 1e13;

QDate dayOf(Date date, const QTimeZone& zone) {
    // Dates that are not finite or lie beyond 1e13 seconds get an invalid day, which callers read
    // as "no calendar day".
    if (!std::isfinite(date) || std::abs(date) > largestDate) return {};
    // Floor rather than truncation, so a moment 0.0004 seconds before the epoch becomes -1 ms, not
    // 0, and stays on the day before.
    const auto msecs = qint64(std::floor((date + Dates::referenceOffset) * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(msecs, zone).date();
}

} // namespace

DateSectionTitles::DateSectionTitles(Date now)
    : DateSectionTitles(now, QTimeZone::systemTimeZone(), QCalendar(), QLocale()) {}

DateSectionTitles::DateSectionTitles(Date now, QTimeZone zone, QCalendar calendar, QLocale locale)
    : m_zone(std::move(zone))
    , m_calendar(calendar)
    , m_locale(std::move(locale)) {
    const QDate today = dayOf(now, m_zone);
    if (!today.isValid()) return;
    m_year = m_calendar.partsFromDate(today).year;
    // Each boundary is the start of a calendar day in the zone, so a 23- or 25-hour day shifts
    // nothing. The first boundary is tomorrow's start.
    m_starts = {startOf(today.addDays(1)), startOf(today), startOf(today.addDays(-1)),
                startOf(today.addDays(-6)), startOf(today.addDays(-29))};
}

Date DateSectionTitles::startOf(QDate day) const {
    const QDateTime start = day.startOfDay(m_zone);
    // A day whose start cannot be found gives NaN. Every >= comparison against NaN is false, so
    // that boundary never matches.
    return start.isValid() ? Dates::fromDateTime(start) : std::nan("");
}

QString DateSectionTitles::title(Date date) {
    // Without boundaries, or for a date that is not finite, the title falls back to "Previous 7
    // Days".
    if (!m_starts || !std::isfinite(date)) return weekTitle();
    const auto& [tomorrow, today, yesterday, sixDaysAgo, twentyNineDaysAgo] = *m_starts;
    // A later day than today counts as the last seven days.
    if (date >= tomorrow) return weekTitle();
    if (date >= today) return todayTitle();
    if (date >= yesterday) return yesterdayTitle();
    if (date >= sixDaysAgo) return weekTitle();
    if (date >= twentyNineDaysAgo) return monthTitle();
    // The kept span is reused only while the date lies in [from, to). NaN bounds fail the test and
    // force a fresh lookup.
    if (!m_lastSpan || !(date >= m_lastSpan->from && date < m_lastSpan->to))
        m_lastSpan = monthOrYearSpan(date);
    return m_lastSpan ? m_lastSpan->title : weekTitle();
}

std::optional<DateSectionTitles::Span> DateSectionTitles::monthOrYearSpan(Date date) const {
    const QDate day = dayOf(date, m_zone);
    if (!day.isValid()) return std::nullopt;
    const QCalendar::YearMonthDay parts = m_calendar.partsFromDate(day);
    // Dates in the current year get their month's standalone name, and earlier years get the year
    // number. With now in 2024, a date in March 2024 gets March's name and one in 2021 gets
    // "2021".
    if (parts.year == m_year) {
        const QDate first = m_calendar.dateFromParts(parts.year, parts.month, 1);
        return Span{startOf(first), startOf(first.addMonths(1, m_calendar)),
                    m_calendar.standaloneMonthName(m_locale, parts.month, parts.year)};
    }
    const QDate first = m_calendar.dateFromParts(parts.year, 1, 1);
    return Span{startOf(first), startOf(first.addYears(1, m_calendar)), QString::number(parts.year)};
}

} // namespace nimbral
