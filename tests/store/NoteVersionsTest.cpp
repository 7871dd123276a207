#include "store/NoteVersions.h"

#include "platform/AtomicFile.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// Saves every 20 minutes for ten days: a version an hour apart, the 10 newest kept, and besides
// them the newest of each of the last 7 days.
TEST(NoteVersions, keepsTheLastTenHoursAndOneADayForAWeek) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("versions"));
    NoteVersions versions(folder);
    const QDateTime start(QDate(2026, 12, 1), QTime(0, 10), QTimeZone::utc());
    QDateTime now = start;
    for (int save = 0; save < 10 * 24 * 3; ++save) {
        const QByteArray notes = QByteArray::number(save);
        versions.take(now, FilePieces(notes), "[]");
        now = now.addSecs(20 * 60);
    }
    // Versions are taken on the hour after the first save, the last at 23:10 on the tenth day.
    const int hours = 10 * 24 - 1;
    const QDateTime last = start.addSecs(hours * 60 * 60);
    QList<QDateTime> expected;
    for (int hour = 0; hour < NoteVersions::kept; ++hour)
        expected.append(last.addSecs(-hour * 60 * 60));
    // The newest of each earlier day; today's newest is the newest of all.
    for (int day = 1; day < NoteVersions::days; ++day)
        expected.append(QDateTime(last.date().addDays(-day), QTime(23, 10), QTimeZone::utc()));
    EXPECT_EQ(versions.times(), expected);

    // A version holds both files as they were saved.
    const QString newest = folder + u'/' + last.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    EXPECT_EQ(AtomicFile::read(newest + QStringLiteral("/notes.json")), QByteArray::number(hours * 3));
    EXPECT_EQ(AtomicFile::read(newest + QStringLiteral("/folders.json")), QByteArray("[]"));

    // Another process on the same folder knows the newest version.
    NoteVersions again(folder);
    again.take(last.addSecs(50 * 60), FilePieces(QByteArray("later")), "[]");
    EXPECT_EQ(again.times(), expected);
}

} // namespace
