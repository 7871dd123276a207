/*
 * Decides per clicked link: http, https and mailto open at once; a local file that would run, by
 * suffix, executable bit, MIME type or symlink target, gets a refusal; anything else opens only
 * after a confirmation. Without a presenter only the first group opens.
 */
#include "editor/LinkOpener.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>

namespace nimbral {
namespace {

// What the desktop would start rather than show, recognised by content as well as by name.
const char* const runnableTypes[] = {"application/x-desktop", "application/x-executable",
                                     "application/x-shellscript", "application/x-ms-dos-executable",
                                     "application/vnd.appimage"};

QString target(const QUrl& link) {
    // Local files are shown by their path; other links by QUrl's display form.
    return link.isLocalFile() ? link.toLocalFile() : link.toDisplayString();
}

bool runnable(const QFileInfo& file) {
    // A .desktop suffix counts even when no such file exists.
    if (file.suffix().compare(QStringLiteral("desktop"), Qt::CaseInsensitive) == 0) return true;
    if (!file.exists() || file.isDir()) return false;
    if (file.isExecutable()) return true;
    // The MIME type is looked up from the file's name and content; inherits also matches subtypes
    // of each listed type.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    for (const char* runnableType : runnableTypes)
        if (type.inherits(QString::fromLatin1(runnableType))) return true;
    return false;
}

} // namespace

LinkOpener::LinkOpener(AlertPresenter present, Open open)
    : m_present(std::move(present))
    , m_open(std::move(open)) {}

void LinkOpener::open(const QUrl& link) const {
    if (opensAtOnce(link)) {
        m_open(link);
        return;
    }
    // Without a presenter, a link that does not open at once is dropped with no message.
    if (!m_present) return;
    if (wouldRun(link)) {
        m_present(refusal(link));
        return;
    }
    const Alert alert = confirmation(link, [this, link] { m_open(link); });
    // The presenter's result goes to alert.answer; only the Open button carries an action that
    // opens the link.
    alert.answer(m_present(alert));
}

Alert LinkOpener::confirmation(const QUrl& link, std::function<void()> open) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = QCoreApplication::translate("LinkOpener", "Open “%1”?").arg(target(link));
    alert.informativeText = QCoreApplication::translate(
        "LinkOpener",
        "This link is not a web or mail address. Open it only if you trust the note it came from.");
    alert.buttons = {{QCoreApplication::translate("LinkOpener", "Open"), std::move(open)},
                     {QCoreApplication::translate("LinkOpener", "Cancel"), {}}};
    // Cancel is the second button, index 1.
    alert.cancelButton = 1;
    return alert;
}

Alert LinkOpener::refusal(const QUrl& link) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message =
        QCoreApplication::translate("LinkOpener", "“%1” can't be opened from a note.").arg(target(link));
    alert.informativeText = QCoreApplication::translate(
        "LinkOpener",
        "It is a program or a launcher, and a link never starts one. If you trust it, open it from "
        "your file manager.");
    alert.buttons = {Alert::ok()};
    alert.cancelButton = 0;
    return alert;
}

bool LinkOpener::opensAtOnce(const QUrl& link) {
    const QString scheme = link.scheme().toLower();
    // The scheme is compared lower-cased, so "HTTP" matches too; an invalid URL never opens at
    // once.
    return link.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"mailto");
}

// The link's own name and the file it leads to are both looked at: a link named "notes.txt" may
// lead to a program.
bool LinkOpener::wouldRun(const QUrl& link) {
    // Only local files can count as runnable; other schemes go on to the confirmation.
    if (!link.isLocalFile()) return false;
    const QFileInfo file(link.toLocalFile());
    // A symlink is checked again at its resolved target, so a link named notes.txt that points to
    // a script is refused.
    return runnable(file) || (file.isSymLink() && runnable(QFileInfo(file.canonicalFilePath())));
}

} // namespace nimbral
