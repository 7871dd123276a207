/*
 * Tests the desktop shell in the test's own process. It checks the menu model's enabling, check
 * marks and key uniqueness as plain functions. The Shell fixture then drives an AppDelegate over
 * test settings and a data folder emptied before each test. The fixture's alert presenter records
 * every message and answers with `answer`, so a test chooses how a confirmation or warning is
 * answered before it acts. main sets up the temporary home and the system bus address before the
 * QApplication exists, so every delegate built by a test sees both.
 */
#include "NimbralProcess.h"
#include "app/AppDelegate.h"
#include "app/AppleNotesImportDialogs.h"
#include "app/BubbleView.h"
#include "app/MainWindow.h"
#include "app/MenuCommand.h"
#include "app/WindowButtons.h"
#include "speech/FakeSpeech.h"
#include "speech/SpeechCenter.h"
#include "speech/SpeechNotifications.h"
#include "support/TempHome.h"
#include "support/TestSettings.h"
#include "support/Wait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace nimbral;
using C = MenuCommand;
using nimbral::test::waitUntil;

// Each row is one command with a selection and speaking state. Stop Speaking follows only the
// speaking flag, and Duplicate and Delete follow only the selection: a row selecting nothing while
// speaking still leaves Duplicate disabled. New Text, Speak and Toggle Mini stay enabled even with
// nothing selected and nothing spoken.
TEST(MenuModel, onlyStopSpeakingAndTheSelectedNoteCommandsAreEverDisabled) {
    const struct {
        C command;
        bool noteSelected;
        bool speaking;
        bool enabled;
    } cases[] = {
        {C::stopSpeaking, true, false, false},  {C::stopSpeaking, false, true, true},
        {C::duplicateNote, false, true, false}, {C::duplicateNote, true, false, true},
        {C::deleteNote, false, false, false},   {C::deleteNote, true, false, true},
        {C::newText, false, false, true},       {C::speak, false, false, true},
        {C::toggleMini, false, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuModel::isEnabled(c.command, {c.noteSelected, c.speaking}), c.enabled) << int(c.command);
}

// Folders is marked only when the sidebar and the folders are both visible, so either one alone
// leaves it unmarked. A command with no check mark, such as New Text, gives nullopt even with
// every preference on.
TEST(MenuModel, checkMarksFollowThePreferences) {
    const struct {
        bool pinned, clickThrough, sidebar, folders;
        C command;
        std::optional<bool> mark;
    } cases[] = {
        {true, false, false, false, C::togglePin, true},
        {false, true, false, false, C::togglePin, false},
        {false, true, false, false, C::toggleClickThrough, true},
        {false, false, true, false, C::toggleSidebar, true},
        {false, false, true, false, C::toggleFolders, false},
        {false, false, false, true, C::toggleFolders, false},
        {false, false, true, true, C::toggleFolders, true},
        {true, true, true, true, C::newText, std::nullopt},
    };
    for (const auto& c : cases) {
        test::TestSettings settings;
        settings.prefs.setPinned(c.pinned);
        settings.prefs.setClickThrough(c.clickThrough);
        settings.prefs.setSidebarVisible(c.sidebar);
        settings.prefs.setFoldersVisible(c.folders);
        EXPECT_EQ(MenuModel::checkMark(c.command, settings.prefs), c.mark) << int(c.command);
    }
}

// Entries with an empty key sequence are skipped, so any number of entries may go without a key;
// only bound keys must differ.
TEST(MenuModel, keyEquivalentsAreUniqueInTheMainMenu) {
    QSet<QKeySequence> seen;
    for (const Menu& menu : MenuModel::mainMenu())
        for (const MenuEntry& entry : menu.entries)
            if (!entry.keys.isEmpty()) {
                EXPECT_FALSE(seen.contains(entry.keys)) << entry.title.toStdString();
                seen.insert(entry.keys);
            }
}

namespace {

// A delegate over the test's own settings and a data folder emptied for each test.
class Shell : public testing::Test {
public:
    // Removing the data folder first gives every test a fresh store, because the delegate built
    // next loads whatever the folder holds.
    void SetUp() override {
        QDir(test::TempHome::instance().dataFolder()).removeRecursively();
        delegate = std::make_unique<AppDelegate>(settings.defaults, settings.prefs);
        // The presenter returns `answer` as the chosen button; it is 0 unless a test changes it,
        // as the failing-save test does with 1 for Cancel.
        delegate->setAlertPresenter([this](const Alert& alert) {
            alerts.append(alert.message);
            return answer;
        });
    }
    // The delegate goes first, then the owner's rights come back, because the read-only test
    // leaves the data folder without write permission. Without them the removal below could not
    // delete anything in it.
    void TearDown() override {
        delegate.reset();
        QFile::setPermissions(dataFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The notes path is removed as a folder because the failing-save test puts a directory in
        // its place.
        QDir(notesFile()).removeRecursively();
    }

    static QString dataFolder() { return test::TempHome::instance().dataFolder(); }
    static QString notesFile() { return dataFolder() + QStringLiteral("/notes.json"); }
    int notesOnDisk() const { return test::notesInFile(notesFile()); }
    NoteStore& store() { return delegate->store(); }
    // Window and tint opacity together, in the steps of a nudge.
    int opacitySteps() const {
        return qRound((settings.prefs.windowOpacity() + settings.prefs.backgroundOpacity()) * 10);
    }

    test::TestSettings settings;
    std::unique_ptr<AppDelegate> delegate;
    QStringList alerts;
    qsizetype answer = 0;
};

} // namespace

// The cases run in order on one store and one set of preferences, so each case starts from what
// the previous ones left. Before each command the first sorted note is selected again, which keeps
// Duplicate and Delete working even after a note was removed.
TEST_F(Shell, commandsReachTheStoreAndThePreferences) {
    const struct {
        C command;
        std::function<int(Shell&)> measure;
        int change;
    } cases[] = {
        {C::newText, [](Shell& s) { return int(s.store().notes().size()); }, 1},
        {C::quickNote, [](Shell& s) { return int(s.store().notes().size()); }, 1},
        {C::duplicateNote, [](Shell& s) { return int(s.store().notes().size()); }, 1},
        {C::deleteNote, [](Shell& s) { return int(s.store().notes().size()); }, -1},
        {C::newFolder, [](Shell& s) { return int(s.store().folders().size()); }, 1},
        {C::newChecklist,
         [](Shell& s) {
             // The note's checklist blocks are counted, or -1 when nothing is selected, so a
             // missing selection cannot pass for "no change".
             const auto note = s.store().selectedNote();
             return note ? int(std::count_if(note->blocks.cbegin(), note->blocks.cend(),
                                             [](const Block& b) { return b.kind == BlockKind::checklist; }))
                         : -1;
         },
         1},
        {C::togglePin, [](Shell& s) { return int(s.settings.prefs.pinned()); }, 1},
        {C::toggleSidebar, [](Shell& s) { return int(s.settings.prefs.sidebarVisible()) * 2 - 1; }, -2},
        {C::moreOpaque, [](Shell& s) { return s.opacitySteps(); }, 1},
        {C::lessOpaque, [](Shell& s) { return s.opacitySteps(); }, -1},
    };
    // Known starting values make each expected change exact: pinned off, so Toggle Pin gives +1.
    // Sidebar on maps to 1 and off to -1, so a toggle gives -2.
    settings.prefs.setPinned(false);
    settings.prefs.setSidebarVisible(true);
    settings.prefs.setWindowOpacity(0.5);
    settings.prefs.setBackgroundOpacity(0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.command));
        store().setSelectedID(store().sortedNotes().first().id);
        const int before = c.measure(*this);
        delegate->perform(c.command);
        EXPECT_EQ(c.measure(*this) - before, c.change);
    }
    // Only Delete asks. The default answer of 0 let it go ahead, which is why its case sees one
    // note fewer.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("Delete “"))) << alerts[0].toStdString();
}

// With the sidebar hidden, Folders turns both the sidebar and the folders on, and its action shows
// the check mark.
TEST_F(Shell, foldersFromAHiddenSidebarShowsBothAndValidationFollowsTheSelection) {
    settings.prefs.setSidebarVisible(false);
    settings.prefs.setFoldersVisible(false);
    delegate->perform(C::toggleFolders);
    EXPECT_TRUE(settings.prefs.sidebarVisible());
    EXPECT_TRUE(settings.prefs.foldersVisible());
    EXPECT_TRUE(delegate->action(C::toggleFolders)->isChecked());

    // With no selection, performing Delete does nothing at all. An empty alert list shows it did
    // not even reach the confirmation.
    store().setSelectedID(std::nullopt);
    EXPECT_FALSE(delegate->action(C::deleteNote)->isEnabled());
    EXPECT_FALSE(delegate->action(C::duplicateNote)->isEnabled());
    delegate->perform(C::deleteNote);
    EXPECT_TRUE(alerts.isEmpty());
    store().setSelectedID(store().notes().first().id);
    EXPECT_TRUE(delegate->action(C::deleteNote)->isEnabled());
    EXPECT_FALSE(delegate->action(C::stopSpeaking)->isEnabled());
}

// Read Aloud and Dictate are requests to whichever note editor is shown.
TEST_F(Shell, theSpeechItemsPostTheirRequests) {
    // The spies count emissions of the shared notifier, so each trigger must post exactly its own
    // request and not the other one.
    QSignalSpy speak(&SpeechNotifications::shared(), &SpeechNotifications::nimbralSpeak);
    QSignalSpy dictate(&SpeechNotifications::shared(), &SpeechNotifications::nimbralDictate);
    delegate->action(C::speak)->trigger();
    EXPECT_EQ(speak.count(), 1);
    EXPECT_EQ(dictate.count(), 0);
    delegate->action(C::dictate)->trigger();
    EXPECT_EQ(speak.count(), 1);
    EXPECT_EQ(dictate.count(), 1);
}

// Stop Speaking is enabled while something is read aloud, so its key stops the voice without a
// menu being opened first.
TEST(ShellSpeech, stopSpeakingFollowsTheSpeechServiceAndItsKeyStopsTheVoice) {
    test::TestSettings settings;
    // A raw pointer to the fake is kept after SpeechCenter takes ownership, so the test can read
    // and drive the fake directly. It is valid only while `speech` lives, and `speech` is
    // destroyed after the delegate built below it.
    auto* synth = new test::FakeSynthesizer;
    SpeechCenter speech(std::unique_ptr<SpeechSynthesizer>(synth), std::make_unique<test::FakeRecognizer>());
    AppDelegate delegate(settings.defaults, settings.prefs, speech);
    delegate.launch({}, false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&delegate.window()));
    QAction* stop = delegate.action(C::stopSpeaking);
    ASSERT_TRUE(stop);
    EXPECT_FALSE(stop->isEnabled());

    speech.speak(QStringLiteral("A long letter"), 0.5);
    EXPECT_TRUE(stop->isEnabled());
    // The key goes to whichever widget has focus, falling back to the window, the way a key press
    // from the user would. Control+Period reaches the Stop Speaking action without any menu being
    // opened.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &delegate.window();
    QTest::keyClick(target, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_FALSE(speech.isSpeaking());
    EXPECT_FALSE(synth->speaking);
    EXPECT_FALSE(stop->isEnabled());

    speech.speak(QStringLiteral("Another one"), 0.5);
    // The fake finishing on its own must update the action without the user stopping it.
    synth->endUtterance();
    EXPECT_FALSE(stop->isEnabled()) << "an utterance that ends by itself disables it again";
}

TEST_F(Shell, closingHidesTheWindowAndSavesWhatWasPending) {
    delegate->launch({}, false);
    ASSERT_TRUE(delegate->window().isVisible());
    // A new note only schedules its save, so the assertion below confirms there is still something
    // pending when the window closes.
    store().add(NoteKind::text);
    ASSERT_TRUE(store().hasPendingSave());
    const int inMemory = int(store().notes().size());
    delegate->window().close();
    EXPECT_FALSE(delegate->window().isVisible());
    EXPECT_EQ(notesOnDisk(), inMemory);
}

TEST_F(Shell, typingFocusInTheWindowMakesTheEditorTheFocusedColumn) {
    // The content is replaced by a bare widget holding one text editor and one line field. That
    // lets the test tell the editor column apart from other focusable widgets.
    auto* content = new QWidget;
    auto* text = new QTextEdit(content);
    auto* field = new QLineEdit(content);
    delegate->setContent(content);
    delegate->launch({}, false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&delegate->window()));
    ASSERT_EQ(store().focusedPane(), Pane::list);
    // Focusing the line field leaves the list as the focused pane; only the text editor switches
    // it to the editor.
    field->setFocus();
    EXPECT_EQ(store().focusedPane(), Pane::list);
    text->setFocus();
    EXPECT_EQ(store().focusedPane(), Pane::editor);
}

TEST_F(Shell, quittingSavesWhatWasPending) {
    store().add(NoteKind::text);
    ASSERT_TRUE(store().hasPendingSave());
    // With a pending save that succeeds, quitting goes ahead without asking anything.
    EXPECT_TRUE(delegate->requestQuit());
    EXPECT_EQ(notesOnDisk(), int(store().notes().size()));
    EXPECT_TRUE(alerts.isEmpty());
}

// A save point with nothing waiting leaves the files alone: a large library is not rewritten.
TEST_F(Shell, aSavePointWithNothingPendingWritesNothing) {
    store().add(NoteKind::text);
    delegate->savePoint();
    ASSERT_FALSE(store().hasPendingSave());
    // Once the file is gone, a second save point with nothing pending must not write it again. Its
    // absence shows that nothing was rewritten.
    ASSERT_TRUE(QFile::remove(notesFile()));
    delegate->savePoint();
    EXPECT_FALSE(QFile::exists(notesFile()));
    store().add(NoteKind::text);
    delegate->savePoint();
    EXPECT_EQ(notesOnDisk(), int(store().notes().size()));
}

// A notes file replaced by a folder cannot be written: the window says why until a save succeeds,
// the next change tries again, and quitting asks first.
TEST_F(Shell, aFailingSaveWarnsRetriesAndMakesQuittingAsk) {
    delegate->launch({}, false);
    QFile::remove(notesFile());
    // A directory at the notes file's path makes every write of that file fail until the directory
    // is removed.
    ASSERT_TRUE(QDir().mkpath(notesFile() + QStringLiteral("/in-the-way")));
    store().add(NoteKind::text);
    delegate->savePoint();
    ASSERT_TRUE(store().saveFailure().has_value());
    EXPECT_TRUE(delegate->window().warning().contains(*store().saveFailure()));
    // The window is grabbed to check that the warning is drawn in red, using a pixel 16 points
    // above the bottom edge in the middle.
    const QImage drawn = delegate->window().grab().toImage();
    const QColor bottom = drawn.pixelColor(drawn.width() / 2, drawn.height() - 16);
    EXPECT_GT(bottom.red(), 150) << bottom.name().toStdString();

    // With a failed save, quitting asks first. Answering Cancel keeps the program running and
    // shows exactly one message.
    answer = 1; // "Cancel"
    EXPECT_FALSE(delegate->requestQuit());
    EXPECT_EQ(alerts, QStringList{QStringLiteral("Your latest changes couldn't be saved.")});

    ASSERT_TRUE(QDir(notesFile()).removeRecursively());
    // A new change triggers another save after the store's delay, hence the wait for the failure
    // to clear rather than an immediate check.
    store().add(NoteKind::text);
    EXPECT_TRUE(waitUntil([&] { return !store().saveFailure(); }));
    EXPECT_TRUE(delegate->window().warning().isEmpty());
    EXPECT_EQ(notesOnDisk(), int(store().notes().size()));
}

TEST_F(Shell, aReadOnlyFolderIsAFailureToo) {
    QFile::setPermissions(dataFolder(), QFile::ReadOwner | QFile::ExeOwner);
    // If a file can still be created in the read-only folder, permissions are not enforced for
    // this user, and the test cannot fail a save.
    if (QFile(dataFolder() + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore permissions";
    delegate->savePoint();
    ASSERT_TRUE(store().saveFailure().has_value());
    EXPECT_FALSE(delegate->window().warning().isEmpty());
}

TEST_F(Shell, theBubbleTellsAClickFromADragByThreePoints) {
    delegate->launch({}, false);
    delegate->enterMini();
    BubbleView* bubble = delegate->bubble();
    ASSERT_TRUE(bubble && bubble->isVisible());
    EXPECT_FALSE(delegate->window().isVisible());
    EXPECT_EQ(settings.defaults.get<bool>(QStringLiteral("miniMode")), true);

    const QPoint start = bubble->pos();
    const QPoint centre(30, 30);
    // A press, a move of 2 points and a release count as a click. The window comes back, mini mode
    // is cleared, and no bubble position is stored.
    QTest::mousePress(bubble, Qt::LeftButton, {}, centre);
    QTest::mouseMove(bubble, centre + QPoint(2, 0));
    QTest::mouseRelease(bubble, Qt::LeftButton, {}, centre + QPoint(2, 0));
    EXPECT_TRUE(delegate->window().isVisible());
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(settings.defaults.get<bool>(QStringLiteral("miniMode")), false);
    EXPECT_FALSE(settings.defaults.contains(QStringLiteral("bubbleOrigin")));

    delegate->toggleMini();
    // A move of (3, 1) counts as a drag. The bubble follows the move, the window stays hidden, and
    // the new origin is stored in the "{x, y}" form.
    QTest::mousePress(bubble, Qt::LeftButton, {}, centre);
    QTest::mouseMove(bubble, centre + QPoint(3, 1));
    QTest::mouseRelease(bubble, Qt::LeftButton, {}, centre + QPoint(3, 1));
    EXPECT_FALSE(delegate->window().isVisible());
    EXPECT_EQ(bubble->pos(), start + QPoint(3, 1));
    EXPECT_EQ(settings.defaults.get<QString>(QStringLiteral("bubbleOrigin")),
              QStringLiteral("{%1, %2}").arg(start.x() + 3).arg(start.y() + 1));
}

// A login launch never shows the window. Mini mode shows the bubble whether or not the launch came
// from login. Each row builds its own delegate over the shared settings.
TEST_F(Shell, launchRules) {
    const struct {
        bool miniMode;
        bool loginLaunch;
        bool window;
        bool bubble;
    } cases[] = {
        {false, false, true, false},
        {false, true, false, false},
        {true, false, false, true},
        {true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.miniMode << c.loginLaunch);
        settings.defaults.set(QStringLiteral("miniMode"), c.miniMode);
        AppDelegate launched(settings.defaults, settings.prefs);
        LaunchOptions options;
        options.loginLaunch = c.loginLaunch;
        launched.launch(options, false);
        EXPECT_EQ(launched.window().isVisible(), c.window);
        EXPECT_EQ(launched.bubble() && launched.bubble()->isVisible(), c.bubble);
    }
}

// A stored frame is read back as "{{x, y}, {w, h}}". One placed off screen is moved to the
// screen's left edge, one too small grows to the minimum size, and one too large becomes the whole
// available screen.
TEST_F(Shell, theFrameComesBackPulledInsideTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QString stored;
        QRect expected;
    } cases[] = {
        {QStringLiteral("{{40, 50}, {500, 400}}"), QRect(40, 50, 500, 400)},
        {QStringLiteral("{{-3000, 50}, {500, 400}}"), QRect(screen.left(), 50, 500, 400)},
        {QStringLiteral("{{40, 50}, {100, 100}}"), QRect(QPoint(40, 50), MainWindow::minimumSize)},
        {QStringLiteral("{{40, 50}, {99999, 99999}}"), screen},
    };
    for (const auto& c : cases) {
        settings.defaults.set(AppDelegate::frameKey, c.stored);
        AppDelegate restored(settings.defaults, settings.prefs);
        EXPECT_EQ(restored.window().geometry(), c.expected) << c.stored.toStdString();
    }
    // A save point writes the window's current frame back in that same text form.
    delegate->window().setGeometry(70, 80, 600, 500);
    delegate->savePoint();
    EXPECT_EQ(settings.defaults.get<QString>(AppDelegate::frameKey),
              QStringLiteral("{{70, 80}, {600, 500}}"));
}

TEST_F(Shell, theShrinkButtonHintsAndEntersTheBubble) {
    delegate->launch({}, false);
    TrafficLightButton* shrink = delegate->window().windowButtons()->button(TrafficLightButton::Kind::shrink);
    EXPECT_EQ(shrink->hintText, QStringLiteral("Shrink to bubble  Ctrl+Alt+H"));
    // The click at (7, 7) lands inside the button.
    QTest::mouseClick(shrink, Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_TRUE(delegate->bubble() && delegate->bubble()->isVisible());
    EXPECT_FALSE(delegate->window().isVisible());
}

// The whole import as a person meets it: the menu item, the folder dialog (the folder put into its
// name field), the notes arriving in the list and the report box.
TEST_F(Shell, importingAFolderGoesThroughTheFolderDialogAndEndsWithTheReport) {
    QTemporaryDir vault;
    QDir(vault.path()).mkpath(QStringLiteral("Trip"));
    // A top-level note and one in the "Trip" subfolder should give two notes, with the subfolder
    // becoming a folder in the store.
    for (const auto& [name, text] : {std::pair{"Groceries.md", "# Groceries\n\n- [ ] oat milk\n"},
                                     std::pair{"Trip/Plan.md", "Ferry at nine.\n"}}) {
        QFile file(vault.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    delegate->setImportDialogs(AppleNotesImportDialogs::make(&delegate->window()));
    delegate->launch({}, false);
    const qsizetype before = store().notes().size();

    QString report;
    // A timer checks every 50 ms for a modal dialog and answers it. It keeps firing while the
    // import's own dialogs are open, so the test can respond to them without blocking.
    const auto answerModals = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // The path goes in as pasted: typed key by key, the field's completion list may open
            // late and take the Return.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setText(vault.path());
            // Accepting directly avoids a Return key that an opening completion popup could take
            // instead.
            QMetaObject::invokeMethod(dialog, "accept");
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            report = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    };
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, answerModals);
    answering.start(50);
    delegate->perform(C::importMarkdown);
    // The import is finished once the report box has been read; the timer stops only after that.
    EXPECT_TRUE(waitUntil([&] { return !report.isEmpty(); }, 30000));
    answering.stop();
    EXPECT_EQ(store().notes().size() - before, 2) << report.toStdString();
    EXPECT_TRUE(std::any_of(store().folders().cbegin(), store().folders().cend(),
                            [](const Folder& f) { return f.name == QStringLiteral("Trip"); }));
}

int main(int argc, char** argv) {
    // The temporary home is set up before anything can read the user's folders.
    nimbral::test::TempHome::instance();
    // The bus address points at a missing socket, so delegates built in these tests find no system
    // bus unless one is provided.
    qputenv("NIMBRAL_SYSTEM_BUS", "unix:path=/nonexistent");
    // QApplication takes out the Qt options it knows from argc and argv first, so Google Test
    // parses only what is left.
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
