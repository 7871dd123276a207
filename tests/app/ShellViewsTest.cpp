/*
 * Runs the application delegate with its real root view in a shown window, and checks the shell
 * through the same menu actions, shortcuts and buttons a person uses. The checks cover the
 * settings panel, the organize sheet that follows the store's request, the import started from the
 * menu or the sidebar, the place of the window buttons at several widths, and where inserted
 * blocks land and the caret goes after them. SetUp empties the data folder and builds a new
 * delegate for each test. It sends each alert and database question to fixture fields the tests
 * set and read, so nothing waits on a person. Opener tables let one test body run once for each
 * way of opening a thing.
 */
#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "app/OrganizeSheetHost.h"
#include "app/SettingsWindow.h"
#include "app/WindowButtons.h"
#include "editor/DocumentEditor.h"
#include "editor/EditorBridge.h"
#include "editor/EditorContainer.h"
#include "editor/NimbralTextView.h"
#include "editor/NoteEditor.h"
#include "speech/SpeechCenter.h"
#include "support/TempHome.h"
#include "support/TestSettings.h"
#include "support/Wait.h"
#include "text/RichTextEditor.h"
#include "views/EditorToolbar.h"
#include "views/FoldersColumn.h"
#include "views/LeadingSpace.h"
#include "views/NotesListColumn.h"
#include "views/RootView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace nimbral;
using C = MenuCommand;
using nimbral::test::waitUntil;

namespace {

// The delegate with the real views in its window, wide enough for all three columns, and every
// question the window would ask answered by the test.
class ShellViews : public testing::Test {
public:
    // The order matters: the environment is set before the delegate exists, and the alert
    // presenter and import dialogs are installed before the root view and launch, so any question
    // asked while launching is also answered by the test.
    void SetUp() override {
        // No language model is reached from here, and the import's reader is the program itself.
        qputenv("NIMBRAL_LLM_URL", "http://127.0.0.1:9");
        qputenv("NIMBRAL_NOTES_EXPORTER", NIMBRAL_BINARY);
        // Clears whatever an earlier test saved in the shared temporary home, so each test starts
        // with no notes of its own.
        QDir(test::TempHome::instance().dataFolder()).removeRecursively();
        // With both the sidebar and the folders shown, the window has all three columns at 920
        // wide.
        settings.prefs.setSidebarVisible(true);
        settings.prefs.setFoldersVisible(true);
        delegate = std::make_unique<AppDelegate>(settings.defaults, settings.prefs);
        // One presenter serves both the alerts and the import's confirm step. It records the
        // message and returns `answer` as the chosen button's index; in the import test 1 is
        // "Cancel" and 0 is "Import".
        const AlertPresenter present = [this](const Alert& alert) {
            alerts.append(alert.message);
            return answer;
        };
        delegate->setAlertPresenter(present);
        // The second import dialog counts each time it is asked for a database path and hands back
        // `database`, which is empty unless a test sets it.
        delegate->setImportDialogs({present, [this]() -> std::optional<QString> {
                                        ++databaseQuestions;
                                        return database;
                                    }});
        root = new RootView(delegate->store(), settings.prefs, SpeechCenter::shared(), present);
        delegate->setRootView(root);
        delegate->window().resize(920, 620);
        delegate->launch({}, false);
    }
    // The delegate and its windows are destroyed first, while the environment they were made with
    // is still set.
    void TearDown() override {
        delegate.reset();
        qunsetenv("NIMBRAL_LLM_URL");
        qunsetenv("NIMBRAL_NOTES_EXPORTER");
    }

    // Matches the tooltip exactly and takes the first hit; it returns nullptr when there is none,
    // and click then fails on that.
    QToolButton* buttonWithTip(QWidget* in, const QString& tip) const {
        for (QToolButton* button : in->findChildren<QToolButton*>())
            if (button->toolTip() == tip) return button;
        return nullptr;
    }
    // A failed assert ends only this helper, after recording the failure, so a missing or hidden
    // button is never clicked.
    static void click(QAbstractButton* button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Null while no settings panel is open; the first test relies on this before each opener runs.
    SettingsPanel* settingsPanel() const { return delegate->settingsWindow().panel(); }
    NoteStore& store() { return delegate->store(); }
    // A selected text note of two text blocks, "One" and "Two", with the caret put at the end of
    // "One" by a click.
    QList<Block> openTwoBlockNote() {
        // Both the plain preview and the rich text data are built from the same words.
        const auto text = [](const QString& words) {
            Block block(BlockKind::text);
            block.preview = words;
            block.rtfd = RichTextEditor::data(StyledText(words));
            return block;
        };
        // add selects the new note, so selectedNote reads it back at once; set then replaces its
        // blocks with the two text blocks.
        const QUuid id = store().add(NoteKind::text);
        Note note = *store().selectedNote();
        note.blocks = {text(QStringLiteral("One")), text(QStringLiteral("Two"))};
        store().binding(id).set(note);
        // The block's text view is found through the bridge by block id; it is only there once the
        // editor has made views for the new blocks.
        NimbralTextView* first = EditorBridge::shared().view(note.blocks[0].id);
        EXPECT_TRUE(first);
        // With no view, an empty list comes back and the caller's check for two blocks fails.
        if (!first) return {};
        QTest::mouseClick(first->viewport(), Qt::LeftButton, {},
                          first->cursorRect(first->textCursor()).center());
        // Focus arrives through events after the click, so it is polled instead of read at once.
        EXPECT_TRUE(waitUntil([&] { return first->hasFocus(); }));
        return note.blocks;
    }
    // The caret counts as being in a block only when that block has a text view and the view has
    // focus; blocks with no view give false.
    static bool caretIn(const Block& block) {
        NimbralTextView* view = EditorBridge::shared().view(block.id);
        return view && view->hasFocus();
    }
    // True only when the focused widget is a line edit named "New item" that sits inside the given
    // checklist's block widget.
    bool focusInEntryField(const Block& checklist) const {
        QWidget* block = root->editor()->noteEditor()->document()->blockWidget(checklist.id);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return block && field && block->isAncestorOf(field) && field->accessibleName() == "New item";
    }
    // Presses keys where the person's keys go: the focused widget, else the window.
    void press(const QKeySequence& keys) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &delegate->window();
        QTest::keySequence(target, keys);
    }
    OrganizeSheet* organizeSheet() const { return delegate->organizeSheet().sheet(); }
    // Each visible top-level SettingsPanel adds 1 through the bool-to-int sum, so a second panel
    // made by reopening would show as 2.
    int openSettingsPanels() const {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            count += qobject_cast<SettingsPanel*>(top) && top->isVisible();
        return count;
    }

    test::TestSettings settings;
    std::unique_ptr<AppDelegate> delegate;
    RootView* root = nullptr;
    QStringList alerts;
    // By default every alert picks index 1.
    qsizetype answer = 1;
    // Left empty, the database question answers with no path.
    std::optional<QString> database;
    int databaseQuestions = 0;
};

// name labels each run through SCOPED_TRACE, and open performs one way of opening.
struct Opener {
    const char* name;
    std::function<void(ShellViews&)> open;
};

} // namespace

TEST_F(ShellViews, settingsOpenAsOneWindowThatIsRaisedWhenOpenedAgain) {
    const Opener openers[] = {
        {"menu item", [](ShellViews& s) { s.delegate->action(C::showSettings)->trigger(); }},
        {"Ctrl+,",
         [](ShellViews& s) {
             s.delegate->window().activateWindow();
             // The shortcut reaches the window only once it is active, so the key is sent after
             // that.
             ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &s.delegate->window(); }));
             QTest::keyClick(&s.delegate->window(), Qt::Key_Comma, Qt::ControlModifier);
         }},
        {"toolbar button",
         [](ShellViews& s) {
             click(s.buttonWithTip(s.root->toolbar(), QStringLiteral("Transparency and look")));
         }},
    };
    EXPECT_EQ(delegate->action(C::showSettings)->text(), QStringLiteral("Settings…"));
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        // Each opener starts with no panel, which holds only because the previous round's Escape
        // destroyed the panel.
        ASSERT_EQ(settingsPanel(), nullptr);
        opener.open(*this);
        // QPointer turns null when the panel is deleted, which is how closing is detected at the
        // end of the round.
        QPointer<SettingsPanel> panel = settingsPanel();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->isWindow());
        EXPECT_TRUE(panel->isVisible());
        // Made over the window's content, whose look and accent it wears.
        EXPECT_EQ(panel->parentWidget(), delegate->window().content());
        EXPECT_EQ(panel->palette().color(QPalette::Highlight), root->palette().color(QPalette::Highlight));
        EXPECT_EQ(panel->palette().color(QPalette::WindowText), root->palette().color(QPalette::WindowText));

        // Opened again while open: the same window, in front, and still only one.
        delegate->action(C::showSettings)->trigger();
        // The same pointer back means the open panel was reused instead of built again.
        EXPECT_EQ(settingsPanel(), panel.data());
        EXPECT_EQ(openSettingsPanels(), 1);

        // Escape closes it, as it would a popover.
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == panel.data(); }));
        QTest::keyClick(panel, Qt::Key_Escape);
        // Waiting for deletion, not just hiding, lets the next opener's null check pass.
        ASSERT_TRUE(waitUntil([&] { return panel.isNull(); }));
    }
}

TEST_F(ShellViews, aClosedSettingsWindowReadsStartAtLoginAnewWhenOpened) {
    delegate->action(C::showSettings)->trigger();
    ASSERT_TRUE(settingsPanel());
    // The check stays false unless an autostart entry was left enabled outside this test.
    EXPECT_FALSE(settingsPanel()->openAtLogin());
    settingsPanel()->close();
    ASSERT_TRUE(waitUntil([&] { return settingsPanel() == nullptr; }));

    // setEnabled returns a value only on failure, so has_value false means the login entry was
    // written or removed.
    const AutostartEntry entry = AutostartEntry::forUser(QCoreApplication::applicationFilePath());
    ASSERT_FALSE(entry.setEnabled(true).has_value());
    // Reopening after the entry changed shows it checked, so the panel reads the state when it is
    // built, not once for good.
    delegate->action(C::showSettings)->trigger();
    ASSERT_TRUE(settingsPanel());
    EXPECT_TRUE(settingsPanel()->openAtLogin());
    // Turns the entry back off so no login entry is left behind.
    EXPECT_FALSE(entry.setEnabled(false).has_value());
}

TEST_F(ShellViews, theOrganizeSheetIsShownWhileTheStoreAsksForIt) {
    const Opener openers[] = {
        {"menu item", [](ShellViews& s) { s.delegate->action(C::organizeNotes)->trigger(); }},
        {"notes list button",
         [](ShellViews& s) {
             QToolButton* organize = nullptr;
             // Goes by accessible name and keeps the last match; it stays null when none matches,
             // and click fails on that.
             for (QToolButton* b : s.root->notesColumn()->findChildren<QToolButton*>())
                 if (b->accessibleName() == QStringLiteral("Organize by content")) organize = b;
             click(organize);
         }},
    };
    EXPECT_EQ(delegate->action(C::organizeNotes)->text(), QStringLiteral("Organize by Content…"));
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        opener.open(*this);
        // Both openers work through the store's flag, and the sheet follows that flag.
        EXPECT_TRUE(delegate->store().showOrganize());
        QPointer<OrganizeSheet> sheet = organizeSheet();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->isVisible());
        // The sheet hangs from the main window and is window-modal, not a separate top-level
        // window.
        EXPECT_EQ(sheet->parentWidget(), &delegate->window());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);

        // Asking again while it is shown keeps the one sheet.
        delegate->action(C::organizeNotes)->trigger();
        // While the flag is already set, asking again shows no second sheet.
        EXPECT_EQ(organizeSheet(), sheet.data());

        // Cancel clears the store's flag first, and the sheet is deleted after that.
        click(sheet->findChild<QPushButton*>(QStringLiteral("cancel")));
        EXPECT_FALSE(delegate->store().showOrganize());
        ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    }

    // The request taken back elsewhere closes the sheet.
    delegate->store().setShowOrganize(true);
    QPointer<OrganizeSheet> sheet = organizeSheet();
    ASSERT_TRUE(sheet && sheet->isVisible());
    delegate->store().setShowOrganize(false);
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    EXPECT_FALSE(delegate->store().showOrganize());
}

TEST_F(ShellViews, theImportStartsFromTheMenuAndTheSidebarWithTheWindowShown) {
    const Opener openers[] = {
        {"menu item", [](ShellViews& s) { s.delegate->action(C::importAppleNotes)->trigger(); }},
        {"sidebar button",
         [](ShellViews& s) {
             // The sidebar's import button opens a menu, and its first action starts the import.
             s.buttonWithTip(s.root->foldersColumn(), QStringLiteral("Import notes"))->menu()->actions().first()->trigger();
         }},
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        alerts.clear();
        // Answering the first alert with Cancel ends the import before any database question or
        // activity.
        answer = 1; // "Cancel"
        opener.open(*this);
        EXPECT_TRUE(delegate->window().isVisible());
        EXPECT_EQ(alerts, QStringList{QStringLiteral("Import from Apple Notes?")});
        EXPECT_FALSE(delegate->store().activity().has_value());
    }

    // "Import" goes on to the database and the reader; a database that is not there is reported.
    alerts.clear();
    // Answering "Import" goes on to the database question, which returns a path under the test
    // folder that does not exist.
    answer = 0;
    database = QDir(settings.dir.path()).filePath(QStringLiteral("missing/NoteStore.sqlite"));
    // The window is hidden first to show that starting the import brings it back.
    delegate->window().hide();
    delegate->action(C::importAppleNotes)->trigger();
    EXPECT_TRUE(delegate->window().isVisible());
    // Only this run answered "Import", so the database was asked for once in the whole test.
    EXPECT_EQ(databaseQuestions, 1);
    // The reader runs as a separate program, so the failure alert can take up to 20 seconds; on
    // timeout the alerts so far are printed, joined with '|'.
    ASSERT_TRUE(waitUntil([&] { return alerts.size() == 2; }, 20000)) << alerts.join(u'|').toStdString();
    EXPECT_EQ(alerts.last(), QStringLiteral("Import didn't work"));
    EXPECT_FALSE(delegate->store().activity().has_value());
}

// The leading column's header holds the window buttons; resizing the window must not move them
// out of the place that column gives them.
TEST_F(ShellViews, theWindowButtonsStayWhereTheLeadingColumnPutsThem) {
    QWidget* buttons = delegate->window().windowButtons();
    // The widths step down so that each column takes the lead in turn, and the last width, 900,
    // checks that the folders take it back.
    const struct {
        int width;
        const char* leading;
    } cases[] = {{920, "folders"}, {700, "notes list"}, {500, "toolbar"}, {900, "folders"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leading);
        delegate->window().resize(c.width, 620);
        // Lets the resize and the layouts it starts run before the buttons' place is read.
        QApplication::processEvents();
        // After each resize the buttons must sit in a LeadingSpace, whichever column that space is
        // in.
        auto* space = qobject_cast<LeadingSpace*>(buttons->parentWidget());
        ASSERT_TRUE(space);
        EXPECT_TRUE(space->isVisible());
        const bool inFolders = root->foldersColumn()->isAncestorOf(space);
        const bool inNotes = root->notesColumn()->isAncestorOf(space);
        // A space in neither the folders nor the notes column counts as the toolbar's.
        EXPECT_EQ(QString::fromLatin1(c.leading), inFolders ? QStringLiteral("folders")
                                                  : inNotes ? QStringLiteral("notes list")
                                                            : QStringLiteral("toolbar"));
        EXPECT_TRUE(space->rect().contains(buttons->geometry()))
            << buttons->x() << "," << buttons->y() << " in " << space->rect().width() << "x"
            << space->rect().height();
        // Centred by integer division: in a 52-high space with a 14-high row, y is (52 − 14) / 2 =
        // 19.
        EXPECT_EQ(buttons->y(), (space->rect().height() - buttons->height()) / 2);
    }
}

// Every way of inserting a block puts it after the block the caret is in, and typing goes on in the
// text after it, or in a new checklist's entry field.
TEST_F(ShellViews, everyInsertCommandPutsTheBlockAfterTheCaretsBlockAndMovesTheCaretOn) {
    // Builds an inserter that finds a toolbar button by its full tooltip, waits until the bar
    // shows it, then clicks it.
    const auto toolbarButton = [](const char* tip) {
        return [tip](ShellViews& s) {
            QToolButton* button = s.buttonWithTip(s.root->toolbar(), QString::fromUtf8(tip));
            ASSERT_TRUE(button);
            ASSERT_TRUE(waitUntil([&] { return button->isVisible(); })) << "the bar shows its insert buttons";
            click(button);
        };
    };
    // Builds an inserter that triggers the toolbar's insert-menu item whose text matches exactly.
    const auto insertMenuItem = [](const char* title) {
        return [title](ShellViews& s) {
            QToolButton* button = s.buttonWithTip(
                s.root->toolbar(), QStringLiteral("Insert a checklist, board, mind map or drawing"));
            ASSERT_TRUE(button && button->menu());
            QAction* item = nullptr;
            for (QAction* action : button->menu()->actions())
                if (action->text() == QString::fromUtf8(title)) item = action;
            ASSERT_TRUE(item);
            item->trigger();
        };
    };
    // Builds an inserter that sends the shortcut to the focused widget, which here is the note's
    // first text view.
    const auto keys = [](const char* sequence) {
        return [sequence](ShellViews& s) { s.press(QKeySequence(QString::fromUtf8(sequence))); };
    };
    const struct {
        const char* name;
        BlockKind kind;
        std::function<void(ShellViews&)> insert;
    } inserters[] = {
        {"toolbar checklist", BlockKind::checklist,
         toolbarButton("Insert a checklist in this note (Ctrl+Shift+K)")},
        {"toolbar board", BlockKind::board, toolbarButton("Insert a board in this note (Ctrl+Shift+B)")},
        {"toolbar mind map", BlockKind::mindmap,
         toolbarButton("Insert a mind map in this note (Ctrl+Shift+M)")},
        {"toolbar drawing", BlockKind::drawing,
         toolbarButton("Insert a drawing in this note (Ctrl+Shift+P)")},
        {"Insert menu board", BlockKind::board, insertMenuItem("Board")},
        {"Insert menu drawing", BlockKind::drawing, insertMenuItem("Drawing")},
        {"Ctrl+Shift+K", BlockKind::checklist, keys("Ctrl+Shift+K")},
        {"Ctrl+Shift+B", BlockKind::board, keys("Ctrl+Shift+B")},
        {"Ctrl+Shift+M", BlockKind::mindmap, keys("Ctrl+Shift+M")},
        {"Ctrl+Shift+P", BlockKind::drawing, keys("Ctrl+Shift+P")},
        {"File menu item", BlockKind::mindmap,
         [](ShellViews& s) { s.delegate->action(C::newMindMap)->trigger(); }},
    };
    // The notes list hidden leaves the editor's bar room for a button of each kind.
    settings.prefs.setSidebarVisible(false);
    // Shortcuts and focus checks need the window to be the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&delegate->window()));
    for (const auto& inserter : inserters) {
        SCOPED_TRACE(inserter.name);
        // Each inserter gets a new two-block note with the caret in the first block, so the rounds
        // do not affect each other.
        const QList<Block> before = openTwoBlockNote();
        ASSERT_EQ(before.size(), 2);
        inserter.insert(*this);
        // Read back from the store, so the check covers the saved note and not just what the
        // editor shows.
        const QList<Block> after = store().selectedNote()->blocks;
        ASSERT_EQ(after.size(), 3);
        // The new block must come between the two old ones: the first block is the same as before,
        // the new one is second and the old second block is third.
        EXPECT_EQ(after[0].id, before[0].id);
        EXPECT_EQ(after[1].kind, inserter.kind);
        EXPECT_EQ(after[2].id, before[1].id);
        // An empty checklist takes the caret into its entry field for its first item; after the
        // other blocks typing goes on in the text that follows them.
        if (inserter.kind == BlockKind::checklist)
            EXPECT_TRUE(waitUntil([&] { return focusInEntryField(after[1]); }))
                << "typing goes on in the checklist";
        else
            EXPECT_TRUE(waitUntil([&] { return caretIn(after[2]); })) << "typing goes on after the new block";
    }
}

// Without a text note to insert into, a new text note takes the block; an older note of a single
// kind stays as it is.
TEST_F(ShellViews, insertingWithoutATextNoteSelectedStartsATextNote) {
    const struct {
        const char* name;
        std::function<void(NoteStore&)> select;
    } starts[] = {
        {"nothing selected", [](NoteStore& store) { store.setSelectedID(std::nullopt); }},
        {"an older checklist note", [](NoteStore& store) { store.add(NoteKind::checklist); }},
    };
    ASSERT_TRUE(QTest::qWaitForWindowActive(&delegate->window()));
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        // One start clears the selection; the other adds a checklist note, and since add selects,
        // that note becomes the selected one.
        start.select(store());
        const QList<Note> before = store().notes();
        // The board shortcut is sent with no text note to take the block.
        press(QKeySequence(QStringLiteral("Ctrl+Shift+B")));
        ASSERT_EQ(store().notes().size(), before.size() + 1);
        // Each note that existed before must still be there and be equal to what it was, so the
        // block went to none of them.
        for (const Note& old : before) {
            const auto now = std::find_if(store().notes().cbegin(), store().notes().cend(),
                                          [&](const Note& n) { return n.id == old.id; });
            ASSERT_NE(now, store().notes().cend());
            EXPECT_EQ(*now, old) << "an existing note changed";
        }
        const std::optional<Note> added = store().selectedNote();
        ASSERT_TRUE(added);
        EXPECT_EQ(added->kind, NoteKind::text);
        // The new text note holds text, board, text, and the caret must land in the text after the
        // board.
        ASSERT_EQ(added->blocks.size(), 3);
        EXPECT_EQ(added->blocks[1].kind, BlockKind::board);
        EXPECT_TRUE(waitUntil([&] { return caretIn(added->blocks[2]); }));
    }
}
