#pragma once

#include "model/Date.h"

#include <QCalendar>
#include <QLocale>
#include <QTimeZone>
#include <array>
#include <optional>

namespace nimbral {

// The date-section title of any date for one fixed "now": "Today", "Yesterday", "Previous 7 Days",
// "Previous 30 Days", a month name of this year or an earlier year's number. Days are calendar
// days in the given time zone, so a daylight-saving change never moves a boundary.
class DateSectionTitles {
public:
    // In the user's calendar, time zone and locale.
    explicit DateSectionTitles(Date now);
    DateSectionTitles(Date now, QTimeZone zone, QCalendar calendar, QLocale locale);

    QString title(Date date);

private:
    // A span of time, [from, to), whose dates all share one month or year title.
    struct Span {
        Date from = 0;
        Date to = 0;
        QString title;
    };

    Date startOf(QDate day) const;
    std::optional<Span> monthOrYearSpan(Date date) const;

    QTimeZone m_zone;
    QCalendar m_calendar;
    QLocale m_locale;
    int m_year = 0;
    // Starts of tomorrow, today, yesterday, six and twenty-nine days ago; absent when "now" has no
    // calendar day.
    std::optional<std::array<Date, 5>> m_starts;
    // Lists are newest first, so consecutive older dates mostly fall into the span found last.
    std::optional<Span> m_lastSpan;
};

} // namespace nimbral
