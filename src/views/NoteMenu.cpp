/*
 * Builds the menu of actions for one note from the store, the preferences, the alert presenter and
 * the parent widget that NoteMenu holds. Each action's lambda captures only values: the note's id,
 * a copy of the note, a pointer to the store, the owner widget or a copy of the NoteMenu. Because
 * of that, an action can run after fill has returned. Deleting goes through confirmDelete, which
 * builds the alert with NoteActions and hands the presenter's answer back to that alert.
 */
#include "views/NoteMenu.h"

#include "prefs/Prefs.h"
#include "store/NoteStore.h"
#include "views/NoteActions.h"

#include <QCoreApplication>
#include <QMenu>

namespace nimbral {

void NoteMenu::fill(QMenu& menu, const Note& note) const {
    // The store actions capture the id and a pointer to the store, not the note or `this`, so they
    // can still run after this NoteMenu is gone.
    const QUuid id = note.id;
    NoteStore* notes = &store;
    menu.addAction(note.pinned ? QCoreApplication::translate("NoteMenu", "Unpin")
                               : QCoreApplication::translate("NoteMenu", "Pin to Top"),
                   [notes, id] { notes->togglePin(id); });
    menu.addAction(QCoreApplication::translate("NoteMenu", "Duplicate"),
                   [notes, id] { notes->duplicate(id); });

    QMenu* move = menu.addMenu(QCoreApplication::translate("NoteMenu", "Move to Folder"));
    move->addAction(QCoreApplication::translate("NoteMenu", "No Folder"),
                    [notes, id] { notes->moveNote(id, std::nullopt); });
    // Each folder comes with a depth, and each level of depth indents the name by four spaces, so
    // a folder at depth 2 starts with eight spaces. The separator is added only when there is a
    // folder to list under "No Folder".
    const QList<FolderItem> tree = store.folderTree(false);
    if (!tree.isEmpty()) move->addSeparator();
    for (const FolderItem& item : tree) {
        const QUuid folder = item.folder.id;
        move->addAction(QString(4 * item.depth, u' ') + item.folder.name,
                        [notes, id, folder] { notes->moveNote(id, folder); });
    }

    QWidget* owner = parent;
    menu.addAction(QCoreApplication::translate("NoteMenu", "Copy as Text"),
                   [note] { NoteActions::copyAsText(note); });
    menu.addAction(QCoreApplication::translate("NoteMenu", "Export as Text…"),
                   [note, owner] { NoteActions::exportText(note, owner); });
    // RTF and Markdown export are offered only for text notes. The font size is read here, when
    // the menu is filled, not when the item is chosen.
    if (note.kind == NoteKind::text) {
        const double fontSize = prefs.fontSize();
        menu.addAction(QCoreApplication::translate("NoteMenu", "Export as RTF…"),
                       [note, fontSize, owner] { NoteActions::exportRtf(note, fontSize, owner); });
        menu.addAction(QCoreApplication::translate("NoteMenu", "Export as Markdown…"),
                       [note, owner] { NoteActions::exportMarkdown(note, owner); });
    }
    menu.addSeparator();
    // The lambda gets a copy of this menu object, so confirmDelete still has the store, the
    // presenter and the parent when it runs.
    const NoteMenu self = *this;
    menu.addAction(QCoreApplication::translate("NoteMenu", "Delete…"),
                   [self, note] { self.confirmDelete(note); });
}

void NoteMenu::confirmDelete(const Note& note) const {
    NoteStore* notes = &store;
    const QUuid id = note.id;
    const Alert alert = NoteActions::deleteAlert(note, [notes, id] { notes->deleteNote(id); });
    // The presenter's answer goes back to the alert, and the alert decides whether the delete
    // callback runs.
    alert.answer(present(alert));
}

} // namespace nimbral
