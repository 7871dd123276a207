/*
 * Checks dateSectionTitle against a fixed noon instant. Each case pairs an age in seconds before
 * that instant with the title it must get.
 */
#include "store/FolderSelfTestGroups.h"

#include "base/SelfTestCheck.h"
#include "store/DateSections.h"

#include <QTimeZone>

namespace nimbral::FolderSelfTestGroups {

void dateSectionTitles() {
    const Date now =
        Dates::fromDateTime(QDateTime(QDate(2026, 11, 19), QTime(12, 0), QTimeZone::systemTimeZone()));
    // Ages are 0, one day, three days, twenty days, 100 days and 700 days. 100 days before 19
    // November lands on 11 August, and 700 days lands in December 2024.
    const std::pair<double, const char*> cases[] = {
        {0, "Today"},
        {86'400, "Yesterday"},
        {259'200, "Previous 7 Days"},
        {1'728'000, "Previous 30 Days"},
        {8'640'000, "August"},
        {60'480'000, "2024"},
    };
    for (const auto& [seconds, title] : cases)
        expectEqual(QStringLiteral("now less %1 seconds").arg(seconds), QString::fromUtf8(title),
                    dateSectionTitle(now - seconds, now));
}

} // namespace nimbral::FolderSelfTestGroups
