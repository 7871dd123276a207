#pragma once

#include <QCoreApplication>
#include <QString>

namespace nimbral::SyncTexts {

// Every user-visible text about syncing, together, since these are the ones that name the
// facility the notes travel through.
inline QString noCloudFolder() {
    return QCoreApplication::translate("SyncTexts", "Set up a synced folder first: Nextcloud, Dropbox or "
                                                    "Syncthing in your home folder, or set NIMBRAL_CLOUD.");
}
// Followed by the system's description of the error.
inline QString couldNotMakeFolder() {
    return QCoreApplication::translate("SyncTexts",
                                       "Couldn't make the Nimbral folder in your synced folder. ");
}
// Why saves to the synced folder wait, shown as the reason a save failed: `what` is the file's name
// in quotes or nimbralFolder, `reason` why it does not read.
inline QString savesHeld(const QString& what, const QString& reason) {
    return QCoreApplication::translate(
               "SyncTexts",
               "%1 in your synced folder can't be read (%2); they are saved there once it reads again")
        .arg(what, reason);
}
inline QString nimbralFolder() {
    return QCoreApplication::translate("SyncTexts", "the Nimbral folder");
}
inline QString toggleTitle() {
    return QCoreApplication::translate("SyncTexts", "Sync through your cloud folder");
}
inline QString toggleExplanation() {
    return QCoreApplication::translate("SyncTexts", "Keeps your notes in the Nimbral folder of your synced "
                                                    "folder (Nextcloud, Dropbox, Syncthing), so every "
                                                    "computer that syncs it has the same notes. Changes show "
                                                    "up within a few seconds of the folder syncing.");
}

} // namespace nimbral::SyncTexts
