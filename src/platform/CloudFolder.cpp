/*
 * Picks the sync folder from an environment override or from fixed home-folder candidates, then
 * builds the notes folder path from it.
 */
#include "platform/CloudFolder.h"

#include <QDir>
#include <QFileInfo>

namespace nimbral::CloudFolder {

std::optional<QString> root() {
    const QString configured = qEnvironmentVariable("NIMBRAL_CLOUD");
    // A set variable that names no folder gives nothing, without falling back to the candidates.
    if (!configured.isEmpty()) {
        if (QFileInfo(configured).isDir()) return QDir(configured).absolutePath();
        return std::nullopt;
    }
    const QString home = QDir::homePath();
    for (const char* candidate :
         {"/Library/Mobile Documents/com~apple~CloudDocs", "/Nextcloud", "/Dropbox", "/Sync"}) {
        const QString path = home + QString::fromLatin1(candidate);
        if (QFileInfo(path).isDir()) return path;
    }
    return std::nullopt;
}

std::optional<QString> nimbralFolder() {
    const auto cloud = root();
    if (!cloud) return std::nullopt;
    // Only the path is built; this folder is not checked or created here.
    return *cloud + QStringLiteral("/Nimbral");
}

} // namespace nimbral::CloudFolder
