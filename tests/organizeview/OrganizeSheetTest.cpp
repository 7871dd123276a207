/*
 * Drives OrganizeSheet through its widgets, found by object name, against a ScriptedModelServer
 * that answers from a PlayedModel. The fixture builds a NoteStore in a temporary folder with five
 * notes in Inbox and scripts the model's topic, folder and sorting replies. Each test opens a
 * sheet on a server address and waits for it to settle, then clicks and types with QTest and waits
 * on the sheet's state with waitUntil. After each step it checks the visible buttons, the labels,
 * and the store's folders and notes.
 */
#include "organizeview/OrganizeSheet.h"

#include "model/NoteJson.h"
#include "organize/LanguageModelTexts.h"
#include "organize/PlayedModel.h"
#include "platform/AtomicFile.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"
#include "support/Wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// Five notes in "Inbox": two about bills, two about travel and one the model gives no topic.
class OrganizeSheetTest : public testing::Test {
protected:
    // The filter scopes the sheet to Inbox. Titles come from the first line of each preview, which
    // topicsByTitle matches on; Mystery a has no entry. sortingBy pairs bills and travel with the
    // suggested Money and Trips.
    void SetUp() override {
        store = std::make_unique<NoteStore>(settings.defaults, settings.prefs, dir.path());
        store->setNotes({});
        inbox = store->addFolder(std::nullopt, QStringLiteral("Inbox"));
        for (const char* title : {"Bills a", "Bills b", "Travel a", "Travel b", "Mystery a"}) {
            Note note(NoteKind::text);
            note.blocks.first().preview = QString::fromUtf8(title) + QStringLiteral("\nabout it");
            note.title = note.derivedTitle();
            note.folderID = inbox;
            notes.append(note);
        }
        store->setNotes(notes);
        store->setFolderFilter(FolderFilter::folder(inbox));
        model.topics = PlayedModel::topicsByTitle({{QStringLiteral("Bills a"), QStringLiteral("Bills")},
                                                   {QStringLiteral("Bills b"), QStringLiteral("Bills")},
                                                   {QStringLiteral("Travel a"), QStringLiteral("Travel")},
                                                   {QStringLiteral("Travel b"), QStringLiteral("Travel")}});
        model.folders = PlayedModel::suggesting({QStringLiteral("Money"), QStringLiteral("Trips")});
        model.sorting = PlayedModel::sortingBy({{QStringLiteral("bills"), QStringLiteral("Money")},
                                                {QStringLiteral("travel"), QStringLiteral("Trips")}});
    }

    std::unique_ptr<OrganizeSheet> openSheet(const QString& address) {
        auto sheet = std::make_unique<OrganizeSheet>(*store, LanguageModelServer::at(address));
        sheet->show();
        // Waits for the sheet to settle either way: a problem found or Organize enabled. EXPECT
        // rather than ASSERT lets the sheet still be returned when the wait times out.
        EXPECT_TRUE(waitUntil([&] { return sheet->problem() || button(*sheet, "organize")->isEnabled(); }));
        return sheet;
    }
    static QPushButton* button(const OrganizeSheet& sheet, const char* name) {
        return sheet.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Collects the texts of visible buttons in findChildren order, which the ordered expected
    // lists rely on.
    static QStringList visibleButtons(const OrganizeSheet& sheet) {
        QStringList names;
        for (const QPushButton* b : sheet.findChildren<QPushButton*>())
            if (b->isVisible()) names.append(b->text());
        return names;
    }
    // A mouse click on a disabled button does nothing, which unavailableStates relies on.
    static void click(const OrganizeSheet& sheet, const char* name) {
        QTest::mouseClick(button(sheet, name), Qt::LeftButton);
    }
    std::optional<QUuid> folderOf(const Note& note) const {
        for (const Note& n : store->notes())
            if (n.id == note.id) return n.folderID;
        return std::nullopt;
    }

    // Members are destroyed in reverse order, so store goes before the settings and the folder it
    // was built from.
    QTemporaryDir dir;
    TestSettings settings;
    std::unique_ptr<NoteStore> store;
    QUuid inbox;
    QList<Note> notes;
    PlayedModel model;
};

TEST_F(OrganizeSheetTest, runEditApplyAndUndo) {
    // The server calls model on its own thread for each request.
    ScriptedModelServer server([this](const ReceivedRequest& request) { return model(request); });
    auto sheet = openSheet(server.address());
    ASSERT_EQ(std::nullopt, sheet->problem());
    // The description counts the five notes in scope and names Inbox, followed by the privacy text
    // for the server's address.
    EXPECT_EQ(QStringLiteral("Sorts the 5 notes in “Inbox” into subfolders by what they're about. ") +
                  LanguageModelTexts::privacy(LanguageModelServer::at(server.address())),
              sheet->findChild<QLabel*>(QStringLiteral("description"))->text());
    EXPECT_EQ((QStringList{QStringLiteral("Cancel"), QStringLiteral("Organize")}), visibleButtons(*sheet));

    QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("hint")), QStringLiteral("by purpose"));
    // One click on fewer gives Up to 7 folders.
    QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("fewer")), Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("Up to 7 folders"),
              sheet->findChild<QLabel*>(QStringLiteral("maxFolders"))->text());
    int flushes = 0;
    // Counts flushes to show that clicking Organize flushes the store exactly once before the run.
    store->setFlushHandler([&] { ++flushes; });
    click(*sheet, "organize");
    EXPECT_EQ(1, flushes);
    EXPECT_TRUE(sheet->isRunning());
    EXPECT_TRUE(sheet->status().has_value());
    ASSERT_TRUE(waitUntil([&] { return sheet->groups().has_value(); }, 20000));
    EXPECT_FALSE(sheet->isRunning());
    // The second chat request carries the prompt that includes the typed hint.
    EXPECT_TRUE(Question::of(server.chats().value(1)).prompt.contains(QStringLiteral("by purpose")));
    // Four notes have topics; Mystery a is the one left over.
    EXPECT_EQ(4, sheet->placedCount());
    EXPECT_EQ(QStringLiteral("1 notes didn't fit a folder and will stay where they are."),
              sheet->findChild<QLabel*>(QStringLiteral("leftOver"))->text());
    EXPECT_EQ((QStringList{QStringLiteral("Cancel"), QStringLiteral("Try Again"), QStringLiteral("Apply")}),
              visibleButtons(*sheet));

    // Opening a group lists its notes' titles; its name is typed over before applying.
    const auto& groups = *sheet->groups();
    // The groups may come in any order, so Money's index is looked up. Each group's widget is
    // named group. followed by that index.
    const auto moneyAt = std::find_if(groups.cbegin(), groups.cend(), [](const OrganizeGroup& g) {
        return g.name == QLatin1String("Money");
    });
    ASSERT_NE(groups.cend(), moneyAt);
    QWidget* money = sheet->findChild<QWidget*>(QStringLiteral("group.%1").arg(moneyAt - groups.cbegin()));
    ASSERT_NE(nullptr, money);
    QWidget* titles = money->findChild<QWidget*>(QStringLiteral("titles"));
    EXPECT_FALSE(titles->isVisible());
    // The titles stay hidden until the disclose button is clicked.
    QTest::mouseClick(money->findChild<QToolButton*>(QStringLiteral("disclose")), Qt::LeftButton);
    EXPECT_TRUE(titles->isVisible());
    QStringList shown;
    for (const QLabel* title : titles->findChildren<QLabel*>())
        shown.append(title->text());
    shown.sort();
    EXPECT_EQ((QStringList{QStringLiteral("Bills a"), QStringLiteral("Bills b")}), shown);
    auto* name = money->findChild<QLineEdit*>(QStringLiteral("name"));
    EXPECT_EQ(QStringLiteral("Money"), name->text());
    name->setFocus();
    // Ctrl+A selects the whole name so the typed text replaces it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Finances"));

    click(*sheet, "apply");
    ASSERT_TRUE(sheet->undo().has_value());
    QStringList names;
    QUuid finances;
    for (const Folder& f : store->childFolders(inbox)) {
        names.append(f.name);
        if (f.name == QLatin1String("Finances")) finances = f.id;
    }
    names.sort();
    // Trips keeps its proposed name; Money was renamed to Finances before apply.
    EXPECT_EQ((QStringList{QStringLiteral("Finances"), QStringLiteral("Trips")}), names);
    // notes[0] and notes[1] are the two bills notes. notes[4] is Mystery a, which stays in Inbox.
    EXPECT_EQ(finances, folderOf(notes[0]));
    EXPECT_EQ(finances, folderOf(notes[1]));
    EXPECT_EQ(inbox, folderOf(notes[4]));
    EXPECT_EQ(QStringLiteral("Moved 4 notes into 2 folders inside “Inbox”."),
              sheet->findChild<QLabel*>(QStringLiteral("moved"))->text());
    EXPECT_EQ((QStringList{QStringLiteral("Undo"), QStringLiteral("Done")}), visibleButtons(*sheet));

    // The move reaches the notes file with the next save.
    store->saveNow();
    // Reads the file that saveNow wrote and decodes it, to check that the move was stored.
    const auto onDisk = NoteJson::decodeNotes(*AtomicFile::read(store->fileURL()));
    ASSERT_TRUE(onDisk.value.has_value());
    for (const Note& note : *onDisk.value)
        if (note.id == notes[0].id) EXPECT_EQ(finances, note.folderID);

    // Undo also closes the sheet, puts every note back in Inbox and removes both folders.
    click(*sheet, "undo");
    EXPECT_FALSE(sheet->isVisible());
    for (const Note& note : notes)
        EXPECT_EQ(inbox, folderOf(note)) << note.title.toStdString();
    EXPECT_TRUE(store->childFolders(inbox).isEmpty());
}

// Stopping, or closing the sheet, during a run: the run ends, nothing is created and the sheet is
// back at its start.
TEST_F(OrganizeSheetTest, stoppingOrClosingDuringARunCreatesNothing) {
    // Runs once stopping with the Stop button and once closing with Escape.
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "stop");
        // A copy of the model whose topic question never gets a reply, so the run stays busy until
        // it is stopped.
        PlayedModel silent = model;
        silent.topics = [](const Question&) { return ScriptedReply::silence(); };
        ScriptedModelServer server([&silent](const ReceivedRequest& request) { return silent(request); });
        auto sheet = openSheet(server.address());
        click(*sheet, "organize");
        // Waits for the first chat request so the stop comes in the middle of a run.
        ASSERT_TRUE(waitUntil([&] { return !server.chats().isEmpty(); }));
        EXPECT_EQ(QStringList{QStringLiteral("Stop")}, visibleButtons(*sheet));
        if (close)
            QTest::keyClick(sheet.get(), Qt::Key_Escape);
        else
            click(*sheet, "stop");
        ASSERT_TRUE(waitUntil([&] { return !sheet->isRunning(); }));
        // Only closing hides the sheet.
        EXPECT_EQ(close, !sheet->isVisible());
        EXPECT_EQ(std::nullopt, sheet->groups());
        EXPECT_EQ(std::nullopt, sheet->status());
        EXPECT_TRUE(store->childFolders(inbox).isEmpty());
        // After stopping, the sheet shows its starting buttons again.
        if (!close)
            EXPECT_EQ((QStringList{QStringLiteral("Cancel"), QStringLiteral("Organize")}),
                      visibleButtons(*sheet));
    }
}

// Why organizing cannot run, with Organize disabled.
TEST_F(OrganizeSheetTest, unavailableStates) {
    // A server that lists no models.
    ScriptedModelServer empty([](const ReceivedRequest&) { return ScriptedReply::models({}); });
    ScriptedModelServer working([this](const ReceivedRequest& request) { return model(request); });
    struct Case {
        const char* name;
        QString address;
        int notesInScope;
        QString problem;
    };
    // noServer uses an address where nothing listens. oneNote has a working server but only one
    // note in scope.
    const std::vector<Case> cases{
        {"noServer", ScriptedModelServer::closedAddress(), 5,
         LanguageModelTexts::unavailable(LanguageModelFailure::Kind::noServer)},
        {"noModel", empty.address(), 5, LanguageModelTexts::unavailable(LanguageModelFailure::Kind::noModel)},
        {"oneNote", working.address(), 1,
         QStringLiteral("There need to be at least 2 notes directly in this folder.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps only the first notesInScope notes in the store.
        store->setNotes(notes.mid(0, c.notesInScope));
        auto sheet = openSheet(c.address);
        ASSERT_TRUE(waitUntil([&] { return sheet->problem().has_value(); }));
        EXPECT_EQ(c.problem, sheet->problem());
        EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("problem"))->isVisible());
        EXPECT_FALSE(button(*sheet, "organize")->isEnabled());
        // Clicking the disabled Organize button starts nothing.
        click(*sheet, "organize");
        EXPECT_FALSE(sheet->isRunning());
    }
}

} // namespace
