/*
 * Checks the confirmation shown before a folder is deleted. The store's confirmDeleteFolder builds
 * an Alert and hands it to a callback that answers with a button index, and only index 0, "Delete
 * Folder", deletes anything. The alert names the folder and says where its notes end up: in the
 * parent folder if there is one, otherwise outside any folder.
 */
#include "store/DeleteFolderAlert.h"

#include "StoreFixture.h"

using namespace nimbral;
using nimbral::test::StoreFixture;

namespace {

class ConfirmDeleteFolder : public StoreFixture {};

TEST_F(ConfirmDeleteFolder, asksWithTheFolderAndWhereItsNotesGo) {
    const Library l = addLibrary();
    QList<Alert> shown;
    // Each alert is recorded and answered with its own cancel index, so nothing is deleted and the
    // library keeps its four folders.
    auto cancel = [&](const Alert& alert) {
        shown.append(alert);
        return alert.cancelButton;
    };
    store->confirmDeleteFolder(l.acme, cancel);
    store->confirmDeleteFolder(l.work, cancel);
    // An unknown id shows no alert at all, which is why only two alerts are recorded.
    store->confirmDeleteFolder(QUuid::createUuid(), cancel);

    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].style, Alert::Style::warning);
    EXPECT_EQ(shown[0].message, QStringLiteral("Delete the folder \u201CAcme\u201D?"));
    EXPECT_EQ(shown[0].informativeText,
              QStringLiteral("Its subfolders are removed too. The notes inside are kept and moved to "
                             "\u201CClients\u201D."));
    // Work has no parent, so its notes would be left unfiled.
    EXPECT_EQ(
        shown[1].informativeText,
        QStringLiteral("Its subfolders are removed too. The notes inside are kept, outside any folder."));
    ASSERT_EQ(shown[0].buttons.size(), 2);
    EXPECT_EQ(shown[0].buttons[0].title, QStringLiteral("Delete Folder"));
    EXPECT_EQ(shown[0].buttons[1].title, QStringLiteral("Cancel"));
    EXPECT_EQ(shown[0].cancelButton, 1);
    EXPECT_EQ(store->folders().size(), 4);
}

TEST_F(ConfirmDeleteFolder, onlyDeleteFolderDeletes) {
    const Library l = addLibrary();
    const QUuid note = addNote(QStringLiteral("n"), l.notes);
    store->confirmDeleteFolder(l.acme, [](const Alert&) { return qsizetype(1); });
    EXPECT_EQ(store->folders().size(), 4);
    store->confirmDeleteFolder(l.acme, [](const Alert&) { return qsizetype(0); });
    // Deleting Acme also removes its subfolder Notes, so 4 folders become 2. The note in Notes
    // moves up to Acme's parent, Clients.
    EXPECT_EQ(store->folders().size(), 2);
    EXPECT_EQ(store->notes().first().id, note);
    EXPECT_EQ(store->notes().first().folderID, l.clients);
}

TEST(DeleteFolderAlert, answeringOutOfRangeDoesNothing) {
    int deleted = 0;
    const Alert alert = deleteFolderAlert(QStringLiteral("F"), std::nullopt, [&] { ++deleted; });
    // -1 and 2 fall outside the two buttons and 1 is Cancel, so the delete callback runs only once
    // 0 is answered.
    alert.answer(-1);
    alert.answer(2);
    alert.answer(1);
    EXPECT_EQ(deleted, 0);
    alert.answer(0);
    EXPECT_EQ(deleted, 1);
}

} // namespace
