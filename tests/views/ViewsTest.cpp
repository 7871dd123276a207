/*
 * Runs the whole window (RootView) over the fixture's store and checks it through widgets, models
 * and the store. SetUp builds a fresh RootView on the fixture's store and prefs, with fake speech
 * and alerts shown as real dialogs. Each test sets its prefs and data, sizes and shows the view
 * with showAt, then acts by QTest clicks and keys or by direct store calls. It asserts on the
 * store's state, on which widgets are visible, on model signals and on the colours drawn. Modal
 * confirmations are answered by an Answerer object alive in the enclosing scope.
 */
#include "app/AlertDialog.h"
#include "blocks/DragPayload.h"
#include "editor/EditorContainer.h"
#include "editor/NimbralTextView.h"
#include "prefs/Prefs.h"
#include "speech/FakeSpeech.h"
#include "speech/SpeechCenter.h"
#include "store/StoreFixture.h"
#include "support/ModalAnswerer.h"
#include "support/Wait.h"
#include "views/EmptyStateView.h"
#include "views/FolderListModel.h"
#include "views/FolderListView.h"
#include "views/FoldersColumn.h"
#include "views/NotesListColumn.h"
#include "views/NotesListModel.h"
#include "views/NotesListView.h"
#include "views/RootView.h"
#include "views/StatusBar.h"
#include "views/ViewStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>

using namespace nimbral;
using nimbral::test::StoreFixture;

namespace {

using Answerer = nimbral::test::ModalAnswerer;

class RootViewTest : public StoreFixture {
protected:
    // Sidebar and folders are switched on before the RootView is built, so each test starts with
    // both columns allowed. Alerts go through AlertDialog::present, so confirmations open as real
    // modal dialogs that a scoped Answerer must answer.
    void SetUp() override {
        StoreFixture::SetUp();
        settings.prefs.setSidebarVisible(true);
        settings.prefs.setFoldersVisible(true);
        root = std::make_unique<RootView>(*store, settings.prefs, speech,
                                          [](const Alert& alert) { return AlertDialog::present(alert); });
    }

    // The height stays 600 and only the width varies. Waiting for exposure lets visibility and
    // geometry settle before any assertion reads them.
    void showAt(int width) {
        root->resize(width, 600);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    // Returns the first visible child of type T with exactly this accessible name. Hidden widgets
    // with the same name are skipped; nullptr means none is shown.
    template <class T> T* findNamed(const QString& name) {
        for (T* widget : root->findChildren<T*>())
            if (widget->accessibleName() == name && widget->isVisible()) return widget;
        return nullptr;
    }

    // Fake synthesizer and recognizer back the SpeechCenter that RootView receives.
    SpeechCenter speech{std::make_unique<test::FakeSynthesizer>(), std::make_unique<test::FakeRecognizer>()};
    std::unique_ptr<RootView> root;
};

// The widths bracket each threshold: 599 shows neither column, 600 and 819 show notes only, and
// 820 shows both. The same view is resized case after case, so each width is reached from the
// previous one.
TEST_F(RootViewTest, columnsByWidth) {
    struct Case {
        int width;
        bool notes, folders;
    };
    const std::vector<Case> cases = {
        {599, false, false}, {600, true, false}, {819, true, false}, {820, true, true}};
    for (const Case& c : cases) {
        showAt(c.width);
        EXPECT_EQ(root->notesColumn()->isVisible(), c.notes) << c.width;
        EXPECT_EQ(root->foldersColumn()->isVisible(), c.folders) << c.width;
    }
}

// With both prefs off, even 1000 px shows no notes column. A single click on the toggle must bring
// back both columns.
TEST_F(RootViewTest, sidebarToggleFromHiddenShowsFoldersAndNotes) {
    settings.prefs.setSidebarVisible(false);
    settings.prefs.setFoldersVisible(false);
    showAt(1000);
    ASSERT_FALSE(root->notesColumn()->isVisible());
    auto* toggle = findNamed<QAbstractButton>(QStringLiteral("Show or hide folders"));
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(root->notesColumn()->isVisible());
    EXPECT_TRUE(root->foldersColumn()->isVisible());
}

// The empty state's button labels are drawn for the current look, after a switch too.
TEST_F(RootViewTest, theEmptyStateReadsInBothLooks) {
    settings.prefs.setAppearance(AppearanceMode::dark);
    showAt(1000);
    store->setSelectedID(std::nullopt);
    auto* note = findNamed<QAbstractButton>(QStringLiteral("Note"));
    ASSERT_NE(note, nullptr);
    // Grabs the button afresh on each call and scans only its lower half, where the label is. It
    // returns the lightest and darkest lightness found there. The dark look expects some pixel
    // above 180, and the light look some pixel below 80.
    const auto labelLightness = [&] {
        // The label lies under the icon; its darkest or lightest pixel tells its colour.
        const QImage image = note->grab().toImage();
        int lightest = 0, darkest = 255;
        for (int y = image.height() / 2; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Mostly transparent pixels are background, so they would skew both extremes.
                if (c.alpha() < 128) continue;
                lightest = std::max(lightest, c.lightness());
                darkest = std::min(darkest, c.lightness());
            }
        return std::pair{lightest, darkest};
    };
    EXPECT_GT(labelLightness().first, 180) << "light text on the dark look";
    settings.prefs.setAppearance(AppearanceMode::light);
    EXPECT_LT(labelLightness().second, 80) << "dark text on the light look";
}

// A cleared selection shows the empty state without a status bar. Choosing Checklist creates and
// selects a checklist note, which swaps in the editor and the status bar.
TEST_F(RootViewTest, emptyStateHasNoStatusBar) {
    showAt(1000);
    store->setSelectedID(std::nullopt);
    EXPECT_TRUE(root->emptyState()->isVisible());
    EXPECT_FALSE(root->statusBar()->isVisible());
    auto* checklist = findNamed<QAbstractButton>(QStringLiteral("Checklist"));
    ASSERT_NE(checklist, nullptr);
    QTest::mouseClick(checklist, Qt::LeftButton);
    ASSERT_TRUE(store->selectedNote());
    EXPECT_EQ(store->selectedNote()->kind, NoteKind::checklist);
    EXPECT_FALSE(root->emptyState()->isVisible());
    EXPECT_TRUE(root->statusBar()->isVisible());
    // The expected text counts every item of the new checklist, with none done, e.g. "0 of 1 done"
    // for one item.
    EXPECT_EQ(root->statusBar()->infoText(),
              QStringLiteral("0 of %1 done").arg(store->selectedNote()->checklist.size()));
}

// The count uses the singular for one note. An empty folder gives "0 notes" and shows the "No
// Notes" label.
TEST_F(RootViewTest, headerCountsAndNoNotes) {
    addNote(QStringLiteral("Only"));
    showAt(1000);
    NotesListColumn* column = root->notesColumn();
    EXPECT_EQ(column->countText(), "1 note");
    EXPECT_EQ(column->title(), "All Notes");
    // Found by text, not by name, and looked up anew on each call because its visibility is what
    // gets checked.
    const auto emptyLabel = [&] {
        for (QLabel* label : column->findChildren<QLabel*>())
            if (label->text() == "No Notes") return label;
        return static_cast<QLabel*>(nullptr);
    };
    ASSERT_NE(emptyLabel(), nullptr);
    EXPECT_FALSE(emptyLabel()->isVisible());
    store->setFolderFilter(FolderFilter::folder(addFolder(QStringLiteral("Empty"))));
    EXPECT_EQ(column->countText(), "0 notes");
    EXPECT_TRUE(emptyLabel()->isVisible());
    // The empty folder is still the filter, yet the search finds the note. Searching replaces the
    // title and counts the matches.
    store->setSearchQuery(QStringLiteral("Only"));
    EXPECT_EQ(column->title(), "Search Results");
    EXPECT_EQ(column->countText(), "1 note");
}

// Three notes are made by clicking, then selection is driven only by keys on the focused list.
TEST_F(RootViewTest, keyboardOnlyFlow) {
    showAt(1000);
    auto* newNote = findNamed<QAbstractButton>(QStringLiteral("New note"));
    ASSERT_NE(newNote, nullptr);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(newNote, Qt::LeftButton);
    ASSERT_EQ(store->notes().size(), 3);
    NotesListView* list = root->notesColumn()->list();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    const auto first = store->selectedID();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_NE(store->selectedID(), first);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(store->selectedID(), first);
    QTest::keyClick(list, Qt::Key_End);
    const auto last = store->selectedID();
    // With three rows, PageUp from the last row reaches the first and PageDown goes back to the
    // last.
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_EQ(store->selectedID(), first);
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_EQ(store->selectedID(), last);

    // Return sets the pane at once, but keyboard focus reaches the editor later, so it is polled.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(store->focusedPane(), Pane::editor);
    EXPECT_TRUE(
        nimbral::test::waitUntil([&] { return root->editor()->isAncestorOf(QApplication::focusWidget()); }));

    // Focusing the list by hand must switch the store's pane back to the list.
    list->setFocus();
    EXPECT_EQ(store->focusedPane(), Pane::list);
    {
        Answerer cancel(QStringLiteral("Cancel"));
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(cancel.text, QStringLiteral("Delete \u201C%1\u201D?").arg(store->selectedNote()->title));
        EXPECT_EQ(store->notes().size(), 3);
    }
    // The selection is still the last row after PageDown, so that note is the one deleted.
    Answerer remove(QStringLiteral("Delete"));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(store->notes().size(), 2);
    EXPECT_FALSE(std::any_of(store->notes().cbegin(), store->notes().cend(),
                             [&](const Note& n) { return n.id == last; }));
}

// The older note is dated an hour back and so sits in its own row. Clicking it must select it and
// pull focus from the editor to the list.
TEST_F(RootViewTest, clickSelectsAndFocusesTheList) {
    const QUuid older = addNote(QStringLiteral("Older"), std::nullopt, Dates::now() - 3600);
    addNote(QStringLiteral("Newer"));
    showAt(1000);
    store->focus(Pane::editor);
    NotesListView* list = root->notesColumn()->list();
    const QModelIndex index = root->notesColumn()->model()->index(root->notesColumn()->model()->rowOf(older));
    // Clicks at the centre of the row's own rect, so the hit lands on that row whatever the row
    // height.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    EXPECT_EQ(store->selectedID(), older);
    EXPECT_EQ(store->focusedPane(), Pane::list);
}

// Only buttons, line edits, item views and text edits that are visible within the root are
// checked. More than 15 must be found, so an empty or mostly hidden window cannot pass.
TEST_F(RootViewTest, everyInteractiveWidgetHasAnAccessibleName) {
    addLibrary();
    addNote(QStringLiteral("A note"));
    showAt(1100);
    store->setSelectedID(store->notes().first().id);
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    int checked = 0;
    for (QWidget* widget : widgets) {
        const bool interactive = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                                 qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QTextEdit*>(widget);
        if (!interactive || !widget->isVisibleTo(root.get())) continue;
        ++checked;
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className();
    }
    EXPECT_GT(checked, 15);
    const QModelIndex firstRow = root->notesColumn()->model()->index(1);
    // The note's row, at model row 1, must read its title to assistive tools.
    EXPECT_EQ(firstRow.data(Qt::AccessibleTextRole).toString(), "A note");
}

// A dragged note row carries the library-items payload "note:" followed by the upper-case id
// without braces. It carries no plain text, so text fields will not accept it.
TEST_F(RootViewTest, rowsDragAsNotePayloadsAndFolderRowsTakeThem) {
    const QUuid folder = addFolder(QStringLiteral("Work"));
    const QUuid note = addNote(QStringLiteral("Move me"));
    showAt(1000);
    NotesListModel* notes = root->notesColumn()->model();
    std::unique_ptr<QMimeData> payload(notes->mimeData({notes->index(notes->rowOf(note))}));
    EXPECT_EQ(DragPayload::text(payload.get(), DragPayload::Kind::libraryItems),
              "note:" + note.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_FALSE(payload->hasText()) << "no text field may take a dragged note as text";

    FolderListModel* folders = root->foldersColumn()->list()->folderModel();
    const QModelIndex work = folders->index(folders->rowOfFolder(folder));
    // Row 2 is the Folders label, which refuses a note. Dropping on the Work row files the note
    // there, and dropping on row 0 takes it back out of any folder.
    EXPECT_FALSE(folders->canDropMimeData(payload.get(), Qt::MoveAction, -1, -1, folders->index(2)))
        << "the Folders label takes only folders";
    ASSERT_TRUE(folders->dropMimeData(payload.get(), Qt::MoveAction, -1, -1, work));
    EXPECT_EQ(store->notes().first().folderID, folder);
    ASSERT_TRUE(folders->dropMimeData(payload.get(), Qt::MoveAction, -1, -1, folders->index(0)));
    EXPECT_EQ(store->notes().first().folderID, std::nullopt);
}

// The folder counts are laid out again only when a note comes, goes or changes its folder.
TEST_F(RootViewTest, folderCountsFollowMovesAndPullsButNotEdits) {
    const QUuid folder = addFolder(QStringLiteral("Work"));
    const QUuid note = addNote(QStringLiteral("Plan"));
    showAt(1000);
    FolderListModel* folders = root->foldersColumn()->list()->folderModel();
    // Reads the note count a folder row shows; row 0 is the All row.
    const auto countOf = [&](int row) {
        return folders->index(row).data(FolderListModel::CountRole).toInt();
    };
    const int work = folders->rowOfFolder(folder);
    // The spy is made once, so each step's expected resets are a running total.
    QSignalSpy resets(folders, &QAbstractItemModel::modelReset);
    struct Step {
        const char* what;
        std::function<void()> change;
        qsizetype resets;
        int all, work;
    };
    // Typing into the note or pinning it leaves counts at 1 and 0 with no reset. Moving gives Work
    // 1, and adding a note there gives 2 and 2. Deleting the first note drops both to 1.
    const std::vector<Step> steps = {
        {"typed",
         [&] {
             store->binding(note).editBlock(store->binding(note).get().blocks[0].id,
                                            [](Block& b) { b.preview = QStringLiteral("Plan B"); });
         },
         0, 1, 0},
        {"pinned", [&] { store->togglePin(note); }, 0, 1, 0},
        {"moved", [&] { store->moveNote(note, folder); }, 1, 1, 1},
        {"pulled in", [&] { addNote(QStringLiteral("Arrived"), folder); }, 2, 2, 2},
        {"deleted", [&] { store->deleteNote(note); }, 3, 1, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(resets.size(), step.resets);
        EXPECT_EQ(countOf(0), step.all);
        EXPECT_EQ(countOf(work), step.work);
    }
}

// With focusFolders off, the first click on a folder filters to it and moves focus to the folders
// pane. A second click on the selected folder starts renaming it.
TEST_F(RootViewTest, clickSelectsAFolderAndACommittedBlankNameKeepsTheOldOne) {
    settings.prefs.setFocusFolders(false);
    const QUuid folder = addFolder(QStringLiteral("Work"));
    showAt(1000);
    FolderListView* list = root->foldersColumn()->list();
    const QModelIndex row = list->folderModel()->index(list->folderModel()->rowOfFolder(folder));
    const QPoint at = list->visualRect(row).center();
    store->focus(Pane::list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(store->folderFilter().folderID(), folder);
    EXPECT_EQ(store->editingFolder(), std::nullopt) << "the first click only selects";
    EXPECT_EQ(store->focusedPane(), Pane::folders);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(store->editingFolder(), folder) << "a second click renames";
    QLineEdit* field = nullptr;
    // The rename field is created after the click, so the test waits for it to exist and show.
    ASSERT_TRUE(nimbral::test::waitUntil(
        [&] { return (field = list->findChild<QLineEdit*>()) && field->isVisible(); }));
    EXPECT_EQ(field->placeholderText(), "Folder name");
    field->selectAll();
    // The typed name "  Office " is stored trimmed as "Office".
    QTest::keyClicks(field, QStringLiteral("  Office "));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(nimbral::test::waitUntil([&] { return !store->editingFolder(); }));
    EXPECT_EQ(store->folder(folder)->name, "Office");

    FolderListModel* model = list->folderModel();
    struct Case {
        QString typed, name;
    };
    // Committing blank or whitespace-only text keeps the current name. " Work \n" is trimmed to
    // "Work". Every commit, kept or not, ends editing.
    const std::vector<Case> cases = {{"   ", "Office"}, {"", "Office"}, {" Work \n", "Work"}};
    for (const Case& c : cases) {
        store->setEditingFolder(folder);
        // Writes through the model's edit role, as the delegate would, without opening a field.
        model->setData(model->index(model->rowOfFolder(folder)), c.typed, Qt::EditRole);
        EXPECT_EQ(store->folder(folder)->name, c.name) << c.typed.toStdString();
        EXPECT_EQ(store->editingFolder(), std::nullopt);
    }
}

// With focusFolders on, opening a folder lists only what is under it. Row 3 becomes a back row one
// level up: "All Folders" from the top-level Work, and "Back to Work" from Clients, which sits
// inside Work.
TEST_F(RootViewTest, backRowWithFocusedFolders) {
    settings.prefs.setFocusFolders(true);
    const Library l = addLibrary();
    showAt(1000);
    FolderListModel* model = root->foldersColumn()->list()->folderModel();
    struct Case {
        QUuid open;
        QString back;
        FolderFilter afterClick;
    };
    const std::vector<Case> cases = {{l.work, "All Folders", FolderFilter::all()},
                                     {l.clients, "Back to Work", FolderFilter::folder(l.work)}};
    for (const Case& c : cases) {
        store->setFolderFilter(FolderFilter::folder(c.open));
        ASSERT_EQ(model->kind(3), FolderListModel::RowKind::back);
        EXPECT_EQ(model->index(3).data().toString(), c.back);
        EXPECT_EQ(model->rowOfFolder(c.open), -1) << "only what is under the open folder is listed";
        // Activating the back row sets the filter to the parent level.
        model->activate(3);
        EXPECT_EQ(store->folderFilter(), c.afterClick);
    }
}

// Editing a note's text must update its row in place, and re-dating it must move the row, never
// resetting the model.
TEST_F(RootViewTest, anEditRepaintsOrMovesItsRowWithoutRelayingTheList) {
    addNote(QStringLiteral("Older"), std::nullopt, Dates::now() - 60);
    addNote(QStringLiteral("Newer"));
    showAt(1000);
    NotesListModel* model = root->notesColumn()->model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    QList<Note> notes = store->notes();
    // The snippet drops the first line of the preview, so a second line shows as "with a second
    // line" after one dataChanged.
    notes.last().blocks.first().preview = QStringLiteral("Newer\nwith a second line");
    store->setNotes(notes);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(model->index(model->rowOf(notes.last().id)).data(NotesListModel::SnippetRole).toString(),
              "with a second line");
    QSignalSpy moves(model, &QAbstractItemModel::rowsMoved);
    // Dating the older note a minute ahead re-sorts it with a single rowsMoved, to row 1 here.
    notes.first().updated = Dates::now() + 60; // now first in the list
    store->setNotes(notes);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(moves.size(), 1);
    EXPECT_EQ(model->rowOf(notes.first().id), 1);
}

// The capsule shows only while the store holds an activity string and hides again when it is
// cleared.
TEST_F(RootViewTest, activityCapsuleShowsWhileThereIsActivity) {
    showAt(1000);
    QWidget* capsule = root->activityCapsule();
    EXPECT_FALSE(capsule->isVisible());
    store->setActivity(QStringLiteral("Organizing…"));
    EXPECT_TRUE(capsule->isVisible());
    // QRect::bottom is the last pixel row, so adding 1 gives the edge; the capsule ends 34 px
    // above the root's bottom.
    EXPECT_EQ(capsule->geometry().bottom() + 1, root->height() - 34);
    store->setActivity(std::nullopt);
    EXPECT_FALSE(capsule->isVisible());
}

// The open note's date line is secondary text of the window's look: light on the dark look and dark on
// the light one, also after a switch with the note open.
TEST_F(RootViewTest, theDateLineFollowsTheAppearance) {
    // The date label is found as the last editor label containing the current year. Its WindowText
    // lightness must exceed 160 on the dark look and fall below 100 after switching to light.
    settings.prefs.setAppearance(AppearanceMode::dark);
    store->setSelectedID(addNote(QStringLiteral("Dated")));
    showAt(1000);
    const QString year = QString::number(QDate::currentDate().year());
    QLabel* date = nullptr;
    for (QLabel* label : root->editor()->findChildren<QLabel*>())
        if (label->text().contains(year)) date = label;
    ASSERT_NE(date, nullptr);
    const auto lightness = [&] { return date->palette().color(QPalette::WindowText).lightness(); };
    EXPECT_GT(lightness(), 160);
    settings.prefs.setAppearance(AppearanceMode::light);
    EXPECT_LT(lightness(), 100);
}

// The look of the lists and of the note's text comes from the appearance rule alone, whatever the
// window around the view has in its palette (here the light text a dark tint would suggest).
TEST_F(RootViewTest, theLookFollowsTheEffectiveAppearance) {
    // With System, the background opacity decides the look: 0.35 reads light and 0.8 dark. An
    // explicit Light or Dark choice holds at any opacity.
    struct Case {
        AppearanceMode chosen;
        double background; // of the default Graphite tint
        bool dark;
    };
    const std::vector<Case> cases = {{AppearanceMode::system, 0.35, false},
                                     {AppearanceMode::system, 0.8, true},
                                     {AppearanceMode::light, 0.8, false},
                                     {AppearanceMode::dark, 0.35, true}};
    store->setSelectedID(addNote(QStringLiteral("Look")));
    // The host window's palette has white text, which must not turn the view dark.
    QWidget window;
    QPalette lightText = window.palette();
    lightText.setColor(QPalette::WindowText, Qt::white);
    window.setPalette(lightText);
    root->setParent(&window);
    window.resize(1000, 600);
    window.show();
    for (const Case& c : cases) {
        settings.prefs.setAppearance(c.chosen);
        settings.prefs.setBackgroundOpacity(c.background);
        // Both the notes column's palette and the editor text view's display appearance are
        // checked for each case.
        EXPECT_EQ(ViewStyle::isDark(root->notesColumn()->palette()), c.dark) << c.background;
        auto* text = root->editor()->findChild<NimbralTextView*>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->display().appearance, c.dark ? Appearance::dark : Appearance::light) << c.background;
    }
    // Detached before the stack window dies, since a QWidget deletes its children and root is also
    // owned by the unique_ptr.
    root->setParent(nullptr);
}

// The wider window shows the search field. Typing "alp" matches "Alpha" but not "Beta", so the
// store's query drives the count.
TEST_F(RootViewTest, searchFieldDrivesTheStore) {
    addNote(QStringLiteral("Alpha"));
    addNote(QStringLiteral("Beta"));
    showAt(1300);
    auto* search = findNamed<QLineEdit>(QStringLiteral("Search"));
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, QStringLiteral("alp"));
    EXPECT_EQ(store->searchQuery(), "alp");
    EXPECT_EQ(root->notesColumn()->countText(), "1 note");
    // The clear button empties the query and brings both notes back.
    auto* clear = findNamed<QAbstractButton>(QStringLiteral("Clear search"));
    ASSERT_NE(clear, nullptr);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(store->searchQuery(), "");
    EXPECT_EQ(root->notesColumn()->countText(), "2 notes");
}

} // namespace
