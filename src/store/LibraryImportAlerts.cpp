/*
 * Builds the messages for an import from folders of files. result turns an ImportResult into an
 * alert with a headline and detail lines. nothingToRead words the failure for a path of unknown
 * kind.
 */
#include "store/LibraryImportAlerts.h"

#include <QCoreApplication>
#include <QStringList>

namespace nimbral::LibraryImportAlerts {

Alert result(const ImportResult& result) {
    Alert alert;
    alert.message =
        result.added >= 1
            ? QCoreApplication::translate("LibraryImportAlerts", "Imported %1 notes").arg(result.added)
            : QCoreApplication::translate("LibraryImportAlerts", "Nothing new to import");
    QStringList lines;
    if (result.alreadyThere > 0)
        lines.append(
            QCoreApplication::translate("LibraryImportAlerts", "%1 were imported before and were skipped.")
                .arg(result.alreadyThere));
    if (!result.unreadable.isEmpty())
        lines.append(QCoreApplication::translate("LibraryImportAlerts", "These files could not be read:\n") +
                     result.unreadable.join(u'\n'));
    alert.informativeText = lines.join(u'\n');
    // Only unreadable files make the alert a warning; skipped duplicates alone leave the default
    // style.
    if (!result.unreadable.isEmpty()) alert.style = Alert::Style::warning;
    alert.buttons = {Alert::ok()};
    // The single OK button, at index 0, also serves as the cancel button.
    alert.cancelButton = 0;
    return alert;
}

QString nothingToRead(const QString& path) {
    return QCoreApplication::translate("LibraryImportAlerts",
                                       "%1 is not a folder of notes or a Notes database.")
        .arg(path);
}

} // namespace nimbral::LibraryImportAlerts
