#include "app/AlertDialog.h"

#include "store/StoreFixture.h"
#include "support/ModalAnswerer.h"

using namespace nimbral;
using nimbral::test::StoreFixture;

namespace {

using Answerer = nimbral::test::ModalAnswerer;

class AlertDialogTest : public StoreFixture {};

TEST_F(AlertDialogTest, deletesTheFolderOnlyWhenDeleteFolderIsClicked) {
    const Library l = addLibrary();
    {
        Answerer cancel(QStringLiteral("Cancel"));
        store->confirmDeleteFolder(l.acme, [](const Alert& alert) { return AlertDialog::present(alert); });
        EXPECT_EQ(cancel.text, QStringLiteral("Delete the folder \u201CAcme\u201D?"));
        EXPECT_EQ(cancel.icon, QMessageBox::Warning);
        EXPECT_EQ(cancel.defaultButton, QStringLiteral("Delete Folder"));
        EXPECT_EQ(store->folders().size(), 4);
    }
    Answerer remove(QStringLiteral("Delete Folder"));
    store->confirmDeleteFolder(l.acme, [](const Alert& alert) { return AlertDialog::present(alert); });
    EXPECT_TRUE(remove.buttons.contains(QStringLiteral("Cancel")));
    EXPECT_EQ(store->folders().size(), 2);
}

} // namespace
