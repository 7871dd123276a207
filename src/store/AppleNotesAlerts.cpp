#include "store/AppleNotesAlerts.h"

#include <QStringList>

namespace nimbral::AppleNotesAlerts {

Alert confirmation(bool choosesDatabase, std::function<void()> import) {
    Alert alert;
    alert.message = QStringLiteral("Import from Apple Notes?");
    alert.informativeText =
        QStringLiteral(
            "Nimbral copies your notes and folders into a folder called \u201CApple Notes\u201D. Your "
            "Apple Notes are not changed. Notes you imported before are skipped.\n\n") +
        (choosesDatabase
             ? QStringLiteral("Choose the Notes database copied from your Mac: NoteStore.sqlite, with "
                              "the NoteStore.sqlite-wal file beside it.")
             : QStringLiteral("macOS will ask if Nimbral may read Notes."));
    alert.buttons = {{QStringLiteral("Import"), std::move(import)}, {QStringLiteral("Cancel"), {}}};
    alert.cancelButton = 1;
    return alert;
}

Alert failure(const QString& description) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = QStringLiteral("Import didn't work");
    alert.informativeText = description;
    alert.buttons = {{QStringLiteral("OK"), {}}};
    alert.cancelButton = 0;
    return alert;
}

Alert result(const ImportResult& result) {
    Alert alert;
    alert.message = result.added >= 1 ? QStringLiteral("Imported %1 notes").arg(result.added)
                                      : QStringLiteral("Nothing new to import");
    QStringList lines;
    if (result.added >= 1)
        lines.append(QStringLiteral(
            "They're in the \u201CApple Notes\u201D folder, in the same folders as in Apple Notes."));
    if (result.alreadyThere > 0)
        lines.append(QStringLiteral("%1 were imported before and were skipped.").arg(result.alreadyThere));
    if (result.locked > 0)
        lines.append(
            QStringLiteral("%1 locked notes were skipped. Unlock them in Apple Notes to import them.")
                .arg(result.locked));
    lines.append(
        QStringLiteral("Tip: open a big folder and choose Organize by Content to sort it into subfolders."));
    alert.informativeText = lines.join(u'\n');
    alert.buttons = {{QStringLiteral("OK"), {}}};
    alert.cancelButton = 0;
    return alert;
}

QString progress(int done, int total) {
    return QStringLiteral("Importing %1 of %2 notes\u2026").arg(done).arg(total);
}

} // namespace nimbral::AppleNotesAlerts
