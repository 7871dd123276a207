// Drags through a real X server: xdotool moves the pointer with XTest, so Qt's own drag and drop
// (QDrag with its nested event loop and the XDND machinery) carries the payload, as for a person.
#include "app/AlertDialog.h"
#include "prefs/Prefs.h"
#include "speech/FakeSpeech.h"
#include "speech/SpeechCenter.h"
#include "store/StoreFixture.h"
#include "support/Wait.h"
#include "views/FolderListModel.h"
#include "views/FolderListView.h"
#include "views/FoldersColumn.h"
#include "views/NotesListColumn.h"
#include "views/NotesListModel.h"
#include "views/NotesListView.h"
#include "views/RootView.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

using namespace nimbral;

namespace {

class DragX11Test : public test::StoreFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
        StoreFixture::SetUp();
        settings.prefs.setSidebarVisible(true);
        settings.prefs.setFoldersVisible(true);
        settings.prefs.setFocusFolders(false);
    }

    void show() {
        root = std::make_unique<RootView>(*store, settings.prefs, speech,
                                          [](const Alert& alert) { return AlertDialog::present(alert); });
        root->setWindowFlag(Qt::FramelessWindowHint);
        root->setGeometry(40, 40, 1000, 600);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    QPoint folderRow(const QUuid& id) const {
        FolderListView* list = root->foldersColumn()->list();
        const QModelIndex index = list->folderModel()->index(list->folderModel()->rowOfFolder(id));
        return list->viewport()->mapToGlobal(list->visualRect(index).center());
    }

    QPoint noteRow(const QUuid& id) const {
        NotesListView* list = root->notesColumn()->list();
        NotesListModel* model = root->notesColumn()->model();
        return list->viewport()->mapToGlobal(list->visualRect(model->index(model->rowOf(id))).center());
    }

    std::optional<QUuid> folderOf(const QUuid& note) const {
        for (const Note& candidate : store->notes())
            if (candidate.id == note) return candidate.folderID;
        return std::nullopt;
    }

    // Presses at `from`, moves past the drag distance in steps, and releases over `to`. The pauses
    // pace the pointer the way a hand does, so every motion reaches the drag's event loop.
    void drag(QPoint from, QPoint to) {
        const auto at = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
        const QPoint mid = (from + to) / 2;
        QStringList args = QStringList{"mousemove", "--sync"} + at(from) + QStringList{"mousedown", "1"};
        for (const QPoint step : {from + QPoint(0, 12), from + QPoint(0, 24), mid, to, to + QPoint(1, 1)})
            args += QStringList{"sleep", "0.15", "mousemove"} + at(step);
        args += QStringList{"sleep", "0.2", "mouseup", "1"};
        pointer.start(QStringLiteral("xdotool"), args);
        ASSERT_TRUE(pointer.waitForStarted());
    }

    void TearDown() override {
        if (pointer.state() != QProcess::NotRunning) {
            ASSERT_TRUE(test::waitUntil([&] { return pointer.state() == QProcess::NotRunning; }));
            EXPECT_EQ(pointer.exitCode(), 0) << pointer.readAllStandardError().toStdString();
        }
        root.reset();
    }

    SpeechCenter speech{std::make_unique<test::FakeSynthesizer>(), std::make_unique<test::FakeRecognizer>()};
    std::unique_ptr<RootView> root;
    QProcess pointer;
};

TEST_F(DragX11Test, aNoteDraggedOntoAFolderMovesIntoIt) {
    const QUuid work = addFolder(QStringLiteral("Work"));
    addFolder(QStringLiteral("Home"));
    const QUuid note = addNote(QStringLiteral("Quarterly plan"));
    addNote(QStringLiteral("Shopping"));
    show();
    drag(noteRow(note), folderRow(work));
    ASSERT_TRUE(test::waitUntil([&] { return folderOf(note) == work; })) << "the note stayed unfiled";
    for (const Note& other : store->notes()) {
        if (other.id == note) continue;
        EXPECT_EQ(other.folderID, std::nullopt) << other.title.toStdString();
    }
}

TEST_F(DragX11Test, aFolderDraggedOntoAnotherBecomesItsChild) {
    const QUuid work = addFolder(QStringLiteral("Work"));
    const QUuid home = addFolder(QStringLiteral("Home"));
    addNote(QStringLiteral("Quarterly plan"), home);
    show();
    drag(folderRow(home), folderRow(work));
    ASSERT_TRUE(test::waitUntil([&] { return store->folder(home)->parent == work; }))
        << "Home kept its place at the top level";
    EXPECT_EQ(store->folder(work)->parent, std::nullopt);
    EXPECT_EQ(store->notes().first().folderID, home) << "the folder's notes go with it";
}

} // namespace
