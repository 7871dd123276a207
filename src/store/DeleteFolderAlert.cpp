#include "store/DeleteFolderAlert.h"

namespace nimbral {

Alert deleteFolderAlert(const QString& name, const std::optional<QString>& parentName,
                        std::function<void()> deleteFolder) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = QStringLiteral("Delete the folder \u201C%1\u201D?").arg(name);
    alert.informativeText = QStringLiteral("Its subfolders are removed too. The notes inside are kept") +
                            (parentName ? QStringLiteral(" and moved to \u201C%1\u201D.").arg(*parentName)
                                        : QStringLiteral(", outside any folder."));
    alert.buttons = {{QStringLiteral("Delete Folder"), std::move(deleteFolder)},
                     {QStringLiteral("Cancel"), {}}};
    alert.cancelButton = 1;
    return alert;
}

} // namespace nimbral
