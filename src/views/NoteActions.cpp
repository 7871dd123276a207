/*
 * Turns a note into forms it can leave the app in: plain text with the title on top, RTF built
 * from each block's stored rich text, or Markdown with its pictures written as PNG files beside
 * it. The export functions ask for a path through a save dialog and do nothing when it is
 * cancelled. The write functions return whether they succeeded and log failures to SystemLog.
 * shareFile writes into a private folder and returns the path, and deleteAlert builds the warning
 * that confirms deleting a note.
 */
#include "views/NoteActions.h"

#include "base/SystemLog.h"
#include "blocks/Sketch.h"
#include "model/NoteMarkdown.h"
#include "platform/PrivateFolder.h"
#include "text/RichTextEditor.h"
#include "text/Rtf.h"
#include "views/NoteRow.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

namespace nimbral::NoteActions {

QString shareText(const Note& note) {
    const QString title = note.shownTitle();
    // An untitled note gives only its body; otherwise the title, a blank line, then the body.
    return title.isEmpty() ? note.plainText() : title + QStringLiteral("\n\n") + note.plainText();
}

QString fileBaseName(const QString& title) {
    // Slashes become hyphens so a title can't name a subfolder, so "a/b" gives "a-b". An empty or
    // all-whitespace title gives the translated "Note".
    const QString name = QString(title).replace(u'/', u'-').trimmed();
    return name.isEmpty() ? QCoreApplication::translate("NoteActions", "Note") : name;
}

// The note is taken by value because ensureBlocks changes it, which leaves the caller's note as it
// was.
StyledText attributed(Note note, double fontSize) {
    note.ensureBlocks();
    Attributes plain;
    plain.font = FontDescription::system(fontSize);
    plain.foregroundColor = labelColor();
    StyledText text;
    for (const Block& block : note.blocks) {
        std::optional<StyledText> stored;
        // A text block with stored rtfd keeps its own styling. When the load fails or there is no
        // rtfd, its plain text is used in the system font and label colour. Every block, the last
        // included, ends with a newline.
        if (block.kind == BlockKind::text && block.rtfd) stored = RichTextEditor::load(*block.rtfd);
        if (stored) {
            text.append(*stored);
        } else if (const QString plainText = block.plainText(); !plainText.isEmpty()) {
            text.append(plainText, plain);
        }
        text.append(QStringLiteral("\n"), plain);
    }
    return text;
}

namespace {

bool writeAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file in
    // place. A failed open, a short write or a failed commit each logs and returns false.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    SystemLog::write(QStringLiteral("could not export a note to %1: %2").arg(path, file.errorString()));
    return false;
}

// Creates `path` with `bytes`; never opens a file or link that is there already.
bool writeNew(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // NewOnly fails when anything is at the path. A file created here but not fully written is
    // removed again.
    const bool created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (created && file.write(bytes) == bytes.size() && file.flush()) return true;
    SystemLog::write(QStringLiteral("could not export a picture to %1: %2").arg(path, file.errorString()));
    if (created) file.remove();
    return false;
}

// The file the user picks, or nothing when the panel is cancelled.
QString askForFile(QWidget* parent, const Note& note, const QString& suffix, const QString& filter) {
    // An empty string means the dialog was cancelled.
    return QFileDialog::getSaveFileName(parent, QString(), fileBaseName(note.shownTitle()) + suffix, filter);
}

} // namespace

bool writeText(const Note& note, const QString& path) {
    // Unlike shareText, the title and blank line are written even when the title is empty.
    return writeAtomically(path, (note.shownTitle() + QStringLiteral("\n\n") + note.plainText()).toUtf8());
}

bool writeRtf(const Note& note, double fontSize, const QString& path) {
    return writeAtomically(path, Rtf::write(attributed(note, fontSize)));
}

bool writeMarkdown(const Note& note, const QString& path) {
    const QFileInfo file(path);
    const QDir folder = file.dir();
    // Only the chosen file may be replaced: a picture takes a name nothing (not even a dangling
    // link) has, and is created only if the name is still free when it is written.
    const NoteMarkdown markdown =
        NoteMarkdown::of(note, file.completeBaseName(), [&](const QString& fileName) {
            const QFileInfo beside(folder.filePath(fileName));
            return !beside.exists() && !beside.isSymLink();
        });
    for (const NoteMarkdown::Picture& picture : markdown.pictures)
        if (!writeNew(folder.filePath(picture.fileName), Sketch::png(picture.strokes))) return false;
    return writeAtomically(path, markdown.text.toUtf8());
}

void exportText(const Note& note, QWidget* parent) {
    const QString path = askForFile(parent, note, QStringLiteral(".txt"),
                                    QCoreApplication::translate("NoteActions", "Plain text (*.txt)"));
    // The result is not used; a failure is only logged.
    if (!path.isEmpty()) writeText(note, path);
}

void exportRtf(const Note& note, double fontSize, QWidget* parent) {
    const QString path = askForFile(parent, note, QStringLiteral(".rtf"),
                                    QCoreApplication::translate("NoteActions", "Rich text (*.rtf)"));
    if (!path.isEmpty()) writeRtf(note, fontSize, path);
}

std::optional<QString> shareFile(const Note& note, double fontSize) {
    const std::optional<QString> folder = PrivateFolder::make(QStringLiteral("NimbralShare"));
    if (!folder) return std::nullopt;
    // Text notes are shared as RTF, and every other kind as a .txt file of shareText.
    const bool rich = note.kind == NoteKind::text;
    const QString path = QDir(*folder).filePath(fileBaseName(note.shownTitle()) +
                                                (rich ? QStringLiteral(".rtf") : QStringLiteral(".txt")));
    const bool written =
        rich ? writeRtf(note, fontSize, path) : writeAtomically(path, shareText(note).toUtf8());
    // The result is empty when the private folder can't be made or the write fails.
    return written ? std::optional(path) : std::nullopt;
}

void exportMarkdown(const Note& note, QWidget* parent) {
    const QString path = askForFile(parent, note, QStringLiteral(".md"),
                                    QCoreApplication::translate("NoteActions", "Markdown (*.md)"));
    if (!path.isEmpty()) writeMarkdown(note, path);
}

void copyAsText(const Note& note) {
    QApplication::clipboard()->setText(shareText(note));
}

Alert deleteAlert(const Note& note, std::function<void()> deleteNote) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message =
        QCoreApplication::translate("NoteActions", "Delete “%1”?").arg(NoteRow::displayTitle(note));
    alert.informativeText = QCoreApplication::translate("NoteActions", "This can't be undone.");
    // Only Delete runs deleteNote; Cancel has an empty action, and cancelButton 1 points at it.
    alert.buttons = {{QCoreApplication::translate("NoteActions", "Delete"), std::move(deleteNote)},
                     {QCoreApplication::translate("NoteActions", "Cancel"), {}}};
    alert.cancelButton = 1;
    return alert;
}

} // namespace nimbral::NoteActions
