/*
 * Builds the Apple Notes import's three callbacks over Qt dialogs: alerts through AlertDialog, the
 * database through an open-file dialog and folders through a directory dialog. Each dialog turns a
 * cancelled (empty) choice into nullopt.
 */
#include "app/AppleNotesImportDialogs.h"

#include "app/AlertDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace nimbral::AppleNotesImportDialogs {

AppleNotesDialogs make(QWidget* parent) {
    // A QPointer, so a callback run after the parent is deleted gets a null parent rather than a
    // dangling one.
    const QPointer<QWidget> owner(parent);
    return {[owner](const Alert& alert) { return AlertDialog::present(alert, owner); },
            [owner] { return chooseDatabase(owner); },
            [owner](const QString& caption, const QString& start) -> std::optional<QString> {
                const QString folder = QFileDialog::getExistingDirectory(owner, caption, start);
                if (folder.isEmpty()) return std::nullopt;
                return folder;
            }};
}

std::optional<QString> chooseDatabase(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("AppleNotesImportDialogs", "Choose the Notes Database"),
        QDir::homePath(),
        QCoreApplication::translate("AppleNotesImportDialogs",
                                    "Notes database (NoteStore.sqlite);;All files (*)"));
    // The dialog returns an empty path on cancel, and no other path is treated as a refusal.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

} // namespace nimbral::AppleNotesImportDialogs
