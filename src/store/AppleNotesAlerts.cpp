/*
 * Builds the alerts and the progress text of an Apple Notes import as plain Alert values with
 * translated texts, so views can show them and tests can answer them without any window. The
 * confirmation puts the caller's import action on its first button. The failure and result alerts
 * offer a single OK with no action, which Escape also gives.
 */
#include "store/AppleNotesAlerts.h"

#include <QCoreApplication>
#include <QStringList>

namespace nimbral::AppleNotesAlerts {

Alert confirmation(bool choosesDatabase, std::function<void()> import) {
    Alert alert;
    alert.message = QCoreApplication::translate("AppleNotesAlerts", "Import from Apple Notes?");
    // The shared paragraph ends in a blank line, so the second part reads as its own paragraph.
    // Which second part appears depends on whether the user must pick the database file.
    alert.informativeText =
        QCoreApplication::translate(
            "AppleNotesAlerts",
            "Nimbral copies your notes and folders into a folder called “Apple Notes”. Your "
            "Apple Notes are not changed. Notes you imported before are skipped.\n\n") +
        (choosesDatabase
             ? QCoreApplication::translate(
                   "AppleNotesAlerts",
                   "Choose the Notes database copied from your Mac: NoteStore.sqlite, with "
                   "the NoteStore.sqlite-wal file beside it.")
             : QCoreApplication::translate("AppleNotesAlerts", "macOS will ask if Nimbral may read Notes."));
    // Import comes first and so is the default answer. Cancel has no action, so choosing it only
    // closes the alert.
    alert.buttons = {{QCoreApplication::translate("AppleNotesAlerts", "Import"), std::move(import)},
                     {QCoreApplication::translate("AppleNotesAlerts", "Cancel"), {}}};
    // Escape gives Cancel at index 1, never Import.
    alert.cancelButton = 1;
    return alert;
}

Alert failure(const QString& description) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = QCoreApplication::translate("AppleNotesAlerts", "Import didn't work");
    alert.informativeText = description;
    alert.buttons = {Alert::ok()};
    // OK is the only button, at index 0, so Escape closes the alert the same way OK does.
    alert.cancelButton = 0;
    return alert;
}

Alert result(const ImportResult& result) {
    Alert alert;
    // An import that added nothing is titled "Nothing new to import" even when notes were skipped;
    // the skipped counts still appear in the lines below.
    alert.message =
        result.added >= 1
            ? QCoreApplication::translate("AppleNotesAlerts", "Imported %1 notes").arg(result.added)
            : QCoreApplication::translate("AppleNotesAlerts", "Nothing new to import");
    // Each line appears only when its count calls for it. For example, added 0, alreadyThere 3 and
    // locked 0 give the "skipped" line and the tip, joined by one newline.
    QStringList lines;
    if (result.added >= 1)
        lines.append(QCoreApplication::translate(
            "AppleNotesAlerts",
            "They're in the “Apple Notes” folder, in the same folders as in Apple Notes."));
    if (result.alreadyThere > 0)
        lines.append(
            QCoreApplication::translate("AppleNotesAlerts", "%1 were imported before and were skipped.")
                .arg(result.alreadyThere));
    if (result.locked > 0)
        lines.append(QCoreApplication::translate(
                         "AppleNotesAlerts",
                         "%1 locked notes were skipped. Unlock them in Apple Notes to import them.")
                         .arg(result.locked));
    // The tip is always added, so it is always the last line.
    lines.append(QCoreApplication::translate(
        "AppleNotesAlerts",
        "Tip: open a big folder and choose Organize by Content to sort it into subfolders."));
    alert.informativeText = lines.join(u'\n');
    alert.buttons = {Alert::ok()};
    alert.cancelButton = 0;
    return alert;
}

// Done comes first and total second: progress(15, 40) reads "Importing 15 of 40 notes…".
QString progress(int done, int total) {
    return QCoreApplication::translate("AppleNotesAlerts", "Importing %1 of %2 notes…").arg(done).arg(total);
}

} // namespace nimbral::AppleNotesAlerts
