/*
 * Keeps unreadable data files under free names beside them. takeFreeName tries names in turn; copy
 * writes the read bytes to one name and moveAside renames the file to one. setAside picks between
 * them by how the read went and logs the outcome.
 */
#include "store/UnreadableBackup.h"

#include "base/SystemLog.h"
#include "platform/FolderHandle.h"

#include <QDateTime>
#include <functional>

namespace nimbral::UnreadableBackup {
namespace {

constexpr int nameAttempts = 1000;

// Tries the free names in turn until `take` succeeds with one; the path taken, or nothing.
std::optional<QString> takeFreeName(const FolderHandle& folder, const QString& stem,
                                    const std::function<bool(const QString&)>& take) {
    // One time serves every attempt, so stem "notes" and n = 2 give
    // "notes-unreadable-<seconds>-2.json".
    const QString time = QString::number(QDateTime::currentSecsSinceEpoch());
    for (int n = 1; n <= nameAttempts; ++n) {
        const QString name = stem + QStringLiteral("-unreadable-") + time +
                             (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".json");
        // A name that is free when checked can still fail to be taken; the next number is then
        // tried, up to 1000 names in all.
        if (folder.holds(name)) continue;
        if (take(name)) return folder.path() + u'/' + name;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> copy(const FolderHandle& folder, const QString& stem, QByteArrayView bytes) {
    return takeFreeName(folder, stem, [&](const QString& name) { return folder.create(name, bytes); });
}

std::optional<QString> moveAside(const FolderHandle& folder, const QString& stem, const QString& name) {
    return takeFreeName(folder, stem, [&](const QString& free) { return folder.rename(name, free); });
}

QString setAside(const FolderHandle& folder, const QString& name, const FileRead& file,
                 const QString& decodeError) {
    // Takes the text before the first dot: "notes.json" gives "notes".
    const QString stem = name.section(u'.', 0, 0);
    const QString reason = file.isRead() ? decodeError : file.reason();
    QString kept = QStringLiteral("left as it is");
    if (file.isRead()) {
        const auto backup = copy(folder, stem, file.bytes);
        kept = backup ? QStringLiteral("backup saved to ") + *backup
                      : QStringLiteral("no backup could be saved");
    } else if (file.status == FileRead::Status::tooLarge) {
        if (const auto backup = moveAside(folder, stem, name)) kept = QStringLiteral("moved to ") + *backup;
    }
    SystemLog::write(QStringLiteral("could not read %1 (%2); %3").arg(stem, reason, kept));
    return reason;
}

} // namespace nimbral::UnreadableBackup
