/*
 * Drives real dialogs with automated answers. A folder deletion is refused and then confirmed
 * through AlertDialog, and the Apple Notes database chooser is either given a path or cancelled.
 */
#include "app/AlertDialog.h"

#include "app/AppleNotesImportDialogs.h"
#include "store/StoreFixture.h"
#include "support/ModalAnswerer.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
        // Refusing leaves all four folders of the fixture library.
        EXPECT_EQ(store->folders().size(), 4);
    }
    Answerer remove(QStringLiteral("Delete Folder"));
    store->confirmDeleteFolder(l.acme, [](const Alert& alert) { return AlertDialog::present(alert); });
    EXPECT_TRUE(remove.buttons.contains(QStringLiteral("Cancel")));
    // Confirming takes the count from 4 to 2, so the deletion removes two folders in all.
    EXPECT_EQ(store->folders().size(), 2);
}

} // namespace

TEST(AppleNotesImportDialogs, theDatabaseIsTypedOrTheChoiceCancelled) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("NoteStore.sqlite"));
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The empty file only has to exist, so that the typed path names a real file.
    file.close();
    // A typed path must come back unchanged; the empty optional means Escape is pressed, and no
    // choice is expected.
    for (const std::optional<QString>& typed : {std::optional<QString>(database), std::optional<QString>()}) {
        // Answers on every tick until the dialog closes: a completer popup may take the first Return.
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!typed || !name) return QTest::keyClick(dialog, Qt::Key_Escape);
            // Retyping only when the field differs keeps later ticks from appending the path a
            // second time.
            if (name->text() != *typed) {
                name->clear();
                QTest::keyClicks(name, *typed);
            }
            QTest::keyClick(name, Qt::Key_Return);
        });
        timer.start();
        EXPECT_EQ(AppleNotesImportDialogs::chooseDatabase(), typed);
    }
}

