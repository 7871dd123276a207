#include "views/NoteMenu.h"

#include "prefs/Prefs.h"
#include "store/NoteStore.h"
#include "views/NoteActions.h"

#include <QMenu>

namespace nimbral {

void NoteMenu::fill(QMenu& menu, const Note& note) const {
    const QUuid id = note.id;
    NoteStore* notes = &store;
    menu.addAction(note.pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin to Top"),
                   [notes, id] { notes->togglePin(id); });
    menu.addAction(QStringLiteral("Duplicate"), [notes, id] { notes->duplicate(id); });

    QMenu* move = menu.addMenu(QStringLiteral("Move to Folder"));
    move->addAction(QStringLiteral("No Folder"), [notes, id] { notes->moveNote(id, std::nullopt); });
    const QList<FolderItem> tree = store.folderTree(false);
    if (!tree.isEmpty()) move->addSeparator();
    for (const FolderItem& item : tree) {
        const QUuid folder = item.folder.id;
        move->addAction(QString(4 * item.depth, u' ') + item.folder.name,
                        [notes, id, folder] { notes->moveNote(id, folder); });
    }

    QWidget* owner = parent;
    menu.addAction(QStringLiteral("Copy as Text"), [note] { NoteActions::copyAsText(note); });
    menu.addAction(QStringLiteral("Export as Text…"),
                   [note, owner] { NoteActions::exportText(note, owner); });
    if (note.kind == NoteKind::text) {
        const double fontSize = prefs.fontSize();
        menu.addAction(QStringLiteral("Export as RTF…"),
                       [note, fontSize, owner] { NoteActions::exportRtf(note, fontSize, owner); });
        menu.addAction(QStringLiteral("Export as Markdown…"),
                       [note, owner] { NoteActions::exportMarkdown(note, owner); });
    }
    menu.addSeparator();
    const NoteMenu self = *this;
    menu.addAction(QStringLiteral("Delete…"), [self, note] { self.confirmDelete(note); });
}

void NoteMenu::confirmDelete(const Note& note) const {
    NoteStore* notes = &store;
    const QUuid id = note.id;
    const Alert alert = NoteActions::deleteAlert(note, [notes, id] { notes->deleteNote(id); });
    alert.answer(present(alert));
}

} // namespace nimbral
