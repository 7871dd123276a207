/*
 * Tests the titles dates are grouped under: Today, Yesterday, Previous 7 Days, Previous 30 Days, a
 * month name earlier in the year, and the year number before that. Most cases set TZ for their
 * duration and put now at local noon, so boundaries are checked on calendar days in the user's
 * zone, including across daylight-saving changes. Other tests cover the locale's month names,
 * dates that cannot be placed on a calendar, the self-test group in several zones, and how
 * dateSections orders notes into sections.
 */
#include "store/DateSectionTitles.h"

#include "store/DateSections.h"
#include "store/FolderSelfTestGroups.h"

#include <ctime>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// The wall-clock time is read in whatever the system zone is at the moment of the call, so this
// must run inside a TimeZoneScope to mean the intended zone.
Date localDate(int year, int month, int day, int hour, int minute) {
    return Dates::fromDateTime(
        QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::systemTimeZone()));
}

// Runs the test body in another time zone and puts the old one back afterwards.
class TimeZoneScope {
public:
    // Records whether TZ was set at all, so the destructor can leave a previously unset TZ unset
    // instead of setting it empty.
    explicit TimeZoneScope(const char* zone)
        : m_wasSet(qEnvironmentVariableIsSet("TZ"))
        , m_old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        // tzset makes the C library reread TZ after it changes.
        tzset();
    }
    ~TimeZoneScope() {
        if (m_wasSet)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        // Rereading TZ after restoring it puts later tests back in the original zone.
        tzset();
    }

private:
    bool m_wasSet;
    QByteArray m_old;
};

// One title case: the zone, the day whose noon is now, and the local day and time to be titled.
struct TitleCase {
    const char* zone;
    QDate nowDay;
    QDate day;
    QTime time;
    const char* title;
};

// Lets gtest print a failing case by zone and dates instead of as raw bytes.
void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.zone << " now " << qPrintable(c.nowDay.toString(Qt::ISODate)) << " 12:00, date "
         << qPrintable(c.day.toString(Qt::ISODate)) << ' ' << qPrintable(c.time.toString());
}

class DateSectionTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(DateSectionTitle, countsCalendarDaysInTheUsersTimeZone) {
    const TitleCase& c = GetParam();
    TimeZoneScope zone(c.zone);
    // Stops the case if Qt did not take up the zone, since every comparison after it would use the
    // wrong zone.
    ASSERT_EQ(QTimeZone::systemTimeZoneId(), QByteArray(c.zone));
    const Date now = localDate(c.nowDay.year(), c.nowDay.month(), c.nowDay.day(), 12, 0);
    const Date date = localDate(c.day.year(), c.day.month(), c.day.day(), c.time.hour(), c.time.minute());
    EXPECT_EQ(dateSectionTitle(date, now), QString::fromUtf8(c.title));
}

const QDate reference(2026, 11, 19);

// Traced from 19 November: the 13th is six days back and still in Previous 7 Days, but the 12th is
// seven back and is not. 21 October is 29 days back, the last of Previous 30 Days, and the 20th
// falls to its month. A date one day in the future also counts as Previous 7 Days.
INSTANTIATE_TEST_SUITE_P(
    AroundNineteenthNovember, DateSectionTitle,
    testing::Values(TitleCase{"UTC", reference, {2026, 11, 19}, {0, 0}, "Today"},
                    TitleCase{"UTC", reference, {2026, 11, 19}, {23, 59}, "Today"},
                    TitleCase{"UTC", reference, {2026, 11, 18}, {23, 59}, "Yesterday"},
                    TitleCase{"UTC", reference, {2026, 11, 13}, {0, 0}, "Previous 7 Days"},
                    TitleCase{"UTC", reference, {2026, 11, 12}, {23, 59}, "Previous 30 Days"},
                    TitleCase{"UTC", reference, {2026, 10, 21}, {0, 0}, "Previous 30 Days"},
                    TitleCase{"UTC", reference, {2026, 10, 20}, {23, 59}, "October"},
                    TitleCase{"UTC", reference, {2026, 11, 20}, {9, 0}, "Previous 7 Days"},
                    TitleCase{"UTC", reference, {2026, 1, 1}, {0, 0}, "January"},
                    TitleCase{"UTC", reference, {2025, 12, 31}, {23, 59}, "2025"},
                    TitleCase{"UTC", reference, {1999, 6, 1}, {12, 0}, "1999"},
                    // Eight hours ahead of UTC the local day differs from the UTC day.
                    TitleCase{"Asia/Shanghai", reference, {2026, 11, 19}, {0, 30}, "Today"},
                    TitleCase{"Asia/Shanghai", reference, {2026, 11, 18}, {23, 30}, "Yesterday"},
                    TitleCase{"America/Los_Angeles", reference, {2026, 10, 21}, {0, 10}, "Previous 30 Days"},
                    TitleCase{"America/Los_Angeles", reference, {2026, 10, 20}, {23, 50}, "October"}));

// Days of 23 and 25 hours must not move any boundary: clocks go forward on 29 March and back on
// 25 October 2026 in Berlin.
INSTANTIATE_TEST_SUITE_P(
    AcrossDaylightSavingChanges, DateSectionTitle,
    testing::Values(TitleCase{"Europe/Berlin", {2026, 3, 30}, {2026, 3, 29}, {0, 0}, "Yesterday"},
                    TitleCase{"Europe/Berlin", {2026, 3, 30}, {2026, 3, 28}, {23, 30}, "Previous 7 Days"},
                    TitleCase{"Europe/Berlin", {2026, 10, 26}, {2026, 10, 25}, {0, 30}, "Yesterday"},
                    TitleCase{"Europe/Berlin", {2026, 10, 26}, {2026, 10, 24}, {23, 30}, "Previous 7 Days"},
                    TitleCase{"Europe/Berlin", {2026, 4, 1}, {2026, 3, 26}, {0, 10}, "Previous 7 Days"},
                    TitleCase{"Europe/Berlin", {2026, 4, 1}, {2026, 3, 25}, {23, 50}, "Previous 30 Days"},
                    TitleCase{"Europe/Berlin", {2026, 11, 19}, {2026, 10, 21}, {0, 10}, "Previous 30 Days"},
                    TitleCase{"Europe/Berlin", {2026, 11, 19}, {2026, 10, 20}, {23, 50}, "October"}));

// The self-test's reference cases hold wherever the user lives.
TEST(DateSectionTitle, selfTestGroupPassesInEveryTimeZone) {
    // Each zone gets its own scope inside the loop, so TZ is restored before the next zone is set.
    for (const char* name :
         {"UTC", "Europe/Berlin", "Pacific/Auckland", "America/Sao_Paulo", "Asia/Kolkata"}) {
        TimeZoneScope zone(name);
        // A throw from the self-test group fails only this zone's expectation, with the zone name
        // in the message.
        EXPECT_NO_THROW(FolderSelfTestGroups::dateSectionTitles()) << name;
    }
}

TEST(DateSectionTitle, namesMonthsInTheLocaleAndCountsInItsCalendar) {
    const QTimeZone utc(QByteArrayLiteral("UTC"));
    const Date now = Dates::fromDateTime(QDateTime(reference, QTime(12, 0), utc));
    const Date august = Dates::fromDateTime(QDateTime(QDate(2026, 8, 11), QTime(12, 0), utc));
    // The titler is given UTC, a Gregorian calendar and the German locale directly, so the system
    // zone plays no part here.
    DateSectionTitles german(now, utc, QCalendar(), QLocale(QLocale::German));
    EXPECT_EQ(german.title(august), QStringLiteral("August"));
    // Thirty days before 11 August is 12 July, named in German, while Today stays in English, so
    // only month names come from the locale.
    EXPECT_EQ(german.title(august - 30 * 86'400.0), QStringLiteral("Juli"));
    EXPECT_EQ(german.title(now), QStringLiteral("Today"));
}

TEST(DateSectionTitle, undatableDatesAreInThePreviousSevenDays) {
    const Date now = localDate(2026, 11, 19, 12, 0);
    // NaN, huge values and infinity cannot be turned into a calendar day and all land in Previous
    // 7 Days, as does any date when now itself is NaN.
    for (const double date : {std::nan(""), 1e300, -1e300, HUGE_VAL})
        EXPECT_EQ(dateSectionTitle(date, now), QStringLiteral("Previous 7 Days")) << date;
    EXPECT_EQ(dateSectionTitle(now, std::nan("")), QStringLiteral("Previous 7 Days"));
}

TEST(DateSections, groupsRunsOfEqualTitlesWithPinnedNotesFirst) {
    TimeZoneScope zone("UTC");
    const Date now = localDate(2026, 11, 19, 12, 0);
    // The notes are text notes that differ only in title, update time and pin.
    auto note = [](const char* title, Date updated, bool pinned) {
        Note n(NoteKind::text);
        n.title = QString::fromUtf8(title);
        n.updated = updated;
        n.pinned = pinned;
        return n;
    };
    // Now minus 100 days is 11 August and minus 101 is 10 August, both in August; 700 days back is
    // December 2024, and the pin at 900 days back would also be 2024.
    const QList<Note> notes = {note("old pin", now - 900 * 86'400.0, true),
                               note("new pin", now, true),
                               note("today", now - 60, false),
                               note("yesterday", now - 86'400, false),
                               note("august a", now - 100 * 86'400.0, false),
                               note("august b", now - 101 * 86'400.0, false),
                               note("2024", now - 700 * 86'400.0, false)};
    QStringList layout;
    for (const NoteSection& section : dateSections(notes, now)) {
        // Each section's id equals its title.
        EXPECT_EQ(section.id, section.title);
        QStringList titles;
        for (const Note& n : section.notes)
            titles.append(n.title);
        layout.append(section.title + u'=' + titles.join(u','));
    }
    // Pinned notes come first in their given order whatever their age, and the other notes form
    // one section for each run of equal titles.
    EXPECT_EQ(layout, (QStringList{"Pinned=old pin,new pin", "Today=today", "Yesterday=yesterday",
                                   "August=august a,august b", "2024=2024"}));
}

} // namespace
