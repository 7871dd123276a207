/*
 * Builds the warning alert shown before a folder is deleted, with two translated buttons; the
 * informative text ends differently depending on whether the notes have a parent folder to move
 * to.
 */
#include "store/DeleteFolderAlert.h"

#include <QCoreApplication>

namespace nimbral {

Alert deleteFolderAlert(const QString& name, const std::optional<QString>& parentName,
                        std::function<void()> deleteFolder) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = QCoreApplication::translate("DeleteFolderAlert", "Delete the folder “%1”?").arg(name);
    // Two translated pieces are joined; for a parent named "Work" the text reads "Its subfolders
    // are removed too. The notes inside are kept and moved to “Work”."
    alert.informativeText =
        QCoreApplication::translate("DeleteFolderAlert",
                                    "Its subfolders are removed too. The notes inside are kept") +
        (parentName ? QCoreApplication::translate("DeleteFolderAlert", " and moved to “%1”.").arg(*parentName)
                    : QCoreApplication::translate("DeleteFolderAlert", ", outside any folder."));
    alert.buttons = {
        {QCoreApplication::translate("DeleteFolderAlert", "Delete Folder"), std::move(deleteFolder)},
        {QCoreApplication::translate("DeleteFolderAlert", "Cancel"), {}}};
    // Index 1 is the Cancel entry in `buttons`, the one whose action is empty.
    alert.cancelButton = 1;
    return alert;
}

} // namespace nimbral
