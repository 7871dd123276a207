/*
 * Keeps copies of the notes and folders files in subfolders of m_folder that are named by UTC
 * time. take learns the newest version's time from the folder names once and writes a version when
 * an hour has passed. Only after a full write does it record that time and prune, so a failed
 * write is logged and tried again at the next take.
 */
#include "store/NoteVersions.h"

#include "base/SystemLog.h"
#include "platform/FolderHandle.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTimeZone>

namespace nimbral {
namespace {

const QString nameFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
constexpr qint64 secondsApart = 60 * 60;

// Names not in nameFormat give an invalid time, which times() skips; valid names are read as UTC,
// the zone they were written in.
QDateTime timeOf(const QString& name) {
    QDateTime time = QDateTime::fromString(name, nameFormat);
    time.setTimeZone(QTimeZone::utc());
    return time;
}

} // namespace

NoteVersions::NoteVersions(QString folder)
    : m_folder(std::move(folder)) {}

QList<QDateTime> NoteVersions::times() const {
    QList<QDateTime> found;
    // Year-first, zero-padded names sort the way their times do, so reversed name order puts the
    // newest first.
    for (const QString& name :
         QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
        if (const QDateTime time = timeOf(name); time.isValid()) found.append(time);
    return found;
}

void NoteVersions::take(const QDateTime& now, const FilePieces& notes, QByteArrayView folders) {
    if (!m_newest) {
        const QList<QDateTime> all = times();
        m_newest = all.isEmpty() ? QDateTime() : all.first();
    }
    // With no version the time is invalid and a version is taken at once; if the newest is at
    // 19:00 and now is 19:59, that is 3540 seconds, which is too soon.
    if (m_newest->isValid() && m_newest->secsTo(now) < secondsApart) return;
    const QString path = m_folder + u'/' + now.toUTC().toString(nameFormat);
    // error starts as the folder message, so a failed makePath or open leaves it set; open may
    // replace it, and a write that leaves it empty has succeeded.
    std::optional<QString> error =
        QCoreApplication::translate("NoteVersions", "the folder could not be made");
    if (FolderHandle::makePath(path)) {
        if (const auto version = FolderHandle::open(path, FolderHandle::Links::refuse, &*error)) {
            error = version->write(QStringLiteral("notes.json"), notes);
            if (!error) error = version->write(QStringLiteral("folders.json"), {folders});
        }
    }
    if (error) {
        SystemLog::write(QStringLiteral("could not keep a version of the notes in %1: %2").arg(path, *error));
        return;
    }
    m_newest = now;
    prune(now);
}

void NoteVersions::prune(const QDateTime& now) const {
    const QList<QDateTime> all = times();
    QSet<QDate> daysSeen;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QDate day = all[i].date();
        // The list runs newest first, so only the newest version of each UTC day within 7 × 24 ×
        // 3600 seconds counts here; the first 10 stay regardless.
        const bool recentDay =
            all[i].secsTo(now) < qint64(days) * 24 * secondsApart && !daysSeen.contains(day);
        daysSeen.insert(day);
        if (i < kept || recentDay) continue;
        QDir(m_folder + u'/' + all[i].toString(nameFormat)).removeRecursively();
    }
}

} // namespace nimbral
