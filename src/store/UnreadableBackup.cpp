#include "store/UnreadableBackup.h"

#include <QDateTime>
#include <QFileInfo>

namespace nimbral::UnreadableBackup {

QString freePath(const QString& folder) {
    const QString stem =
        folder + QStringLiteral("/notes-unreadable-%1").arg(QDateTime::currentSecsSinceEpoch());
    QString path = stem + QStringLiteral(".json");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("-%1.json").arg(n);
    return path;
}

} // namespace nimbral::UnreadableBackup
