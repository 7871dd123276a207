/*
 * Builds the share menu for one note. The share file is written once, when the menu is filled, and
 * each action captures the note and the file path by value, so the actions still work after the
 * caller's note has gone.
 */
#include "views/ShareMenu.h"

#include "base/SystemLog.h"
#include "views/NoteActions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QProcess>
#include <QUrl>

namespace nimbral {

QStringList ShareMenu::mailArguments(const Note& note, const std::optional<QString>& file) {
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), note.shownTitle(),
                          QStringLiteral("--body"), NoteActions::shareText(note)};
    // The attachment pair is appended only when a share file was written; otherwise the mail holds
    // just the subject and body.
    if (file) arguments << QStringLiteral("--attach") << *file;
    return arguments;
}

void ShareMenu::fill(QMenu& menu, const Note& note, double fontSize) {
    // Any failure to write the file shows only as an empty optional, which drops the attachment
    // and the open item.
    const std::optional<QString> file = NoteActions::shareFile(note, fontSize);
    menu.addAction(QCoreApplication::translate("ShareMenu", "Mail…"), &menu, [note, file] {
        // The note goes to xdg-email as separate arguments, never through a shell.
        if (!QProcess::startDetached(QStringLiteral("xdg-email"), mailArguments(note, file)))
            SystemLog::write(QStringLiteral("could not start xdg-email to mail a note"));
    });
    // Copy needs no file, so it is offered in every case.
    menu.addAction(QCoreApplication::translate("ShareMenu", "Copy"), &menu,
                   [note] { NoteActions::copyAsText(note); });
    // Open needs a file on disk, so it is added only when shareFile produced one.
    if (file)
        menu.addAction(QCoreApplication::translate("ShareMenu", "Open with Default Application"), &menu,
                       [path = *file] { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
}

} // namespace nimbral
