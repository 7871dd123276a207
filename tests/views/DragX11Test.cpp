// Drags of notes and folders through a real X server, as a person's hand makes them.
#include "app/AlertDialog.h"
#include "prefs/Prefs.h"
#include "speech/FakeSpeech.h"
#include "speech/SpeechCenter.h"
#include "store/StoreFixture.h"
#include "support/PointerDrag.h"
#include "support/Wait.h"
#include "views/FolderListModel.h"
#include "views/FolderListView.h"
#include "views/FoldersColumn.h"
#include "views/NotesListColumn.h"
#include "views/NotesListModel.h"
#include "views/NotesListView.h"
#include "views/RootView.h"

#include <QGuiApplication>
#include <QTest>

using namespace nimbral;

namespace {

// Needs the xcb platform and skips otherwise. The preferences show both the sidebar and the
// folders column, so both lists are on screen to drag between.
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
        // A frameless window at a fixed position keeps the rows where their mapped global points
        // say.
        root->setWindowFlag(Qt::FramelessWindowHint);
        root->setGeometry(40, 40, 1000, 600);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    // Gives the global screen point of a folder row's centre, because PointerDrag moves the real
    // pointer in screen coordinates.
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

    // Returns the folder of the note with that id, which is nullopt for an unfiled note and also
    // when no such note exists.
    std::optional<QUuid> folderOf(const QUuid& note) const {
        for (const Note& candidate : store->notes())
            if (candidate.id == note) return candidate.folderID;
        return std::nullopt;
    }

    void TearDown() override {
        // The pointer drag must end without errors; the view is destroyed only after it has
        // finished.
        EXPECT_TRUE(pointer.finish()) << pointer.errors().toStdString();
        root.reset();
    }

    // Fake synthesizer and recognizer, so RootView can be built without real speech services.
    SpeechCenter speech{std::make_unique<test::FakeSynthesizer>(), std::make_unique<test::FakeRecognizer>()};
    std::unique_ptr<RootView> root;
    test::PointerDrag pointer;
};

// Only the dragged note may move: every other note is expected to stay unfiled.
TEST_F(DragX11Test, aNoteDraggedOntoAFolderMovesIntoIt) {
    const QUuid work = addFolder(QStringLiteral("Work"));
    addFolder(QStringLiteral("Home"));
    const QUuid note = addNote(QStringLiteral("Quarterly plan"));
    addNote(QStringLiteral("Shopping"));
    show();
    pointer.start(noteRow(note), folderRow(work));
    ASSERT_TRUE(test::waitUntil([&] { return folderOf(note) == work; })) << "the note stayed unfiled";
    for (const Note& other : store->notes()) {
        if (other.id == note) continue;
        EXPECT_EQ(other.folderID, std::nullopt) << other.title.toStdString();
    }
}

// After Home is dropped on Work, Work stays at the top level, and the note filed in Home still
// points to Home.
TEST_F(DragX11Test, aFolderDraggedOntoAnotherBecomesItsChild) {
    const QUuid work = addFolder(QStringLiteral("Work"));
    const QUuid home = addFolder(QStringLiteral("Home"));
    addNote(QStringLiteral("Quarterly plan"), home);
    show();
    pointer.start(folderRow(home), folderRow(work));
    ASSERT_TRUE(test::waitUntil([&] { return store->folder(home)->parent == work; }))
        << "Home kept its place at the top level";
    EXPECT_EQ(store->folder(work)->parent, std::nullopt);
    EXPECT_EQ(store->notes().first().folderID, home) << "the folder's notes go with it";
}

} // namespace
