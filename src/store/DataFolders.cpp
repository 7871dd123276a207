/*
 * Chooses where the store keeps its files. That is either a local folder taken from the
 * environment and computed once, or the synced folder while the sync preference is on.
 */
#include "store/DataFolders.h"

#include "platform/CloudFolder.h"
#include "platform/UserDefaults.h"

#include <QDir>

namespace nimbral::DataFolders {
namespace {

QString computeLocalFolder() {
    const QString configured = qEnvironmentVariable("NIMBRAL_DATA");
    if (!configured.isEmpty()) return QDir(configured).absolutePath();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and ~/.local/share
    // is used instead.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/Nimbral");
}

} // namespace

const QString& localFolder() {
    static const QString folder = computeLocalFolder();
    return folder;
}

QString dataFolder(UserDefaults& defaults) {
    if (!defaults.get<bool>(syncKey).value_or(false)) return localFolder();
    if (const auto synced = CloudFolder::nimbralFolder()) return *synced;
    // Turned off, so later calls go straight to the local folder.
    defaults.set(syncKey, false);
    return localFolder();
}

} // namespace nimbral::DataFolders
