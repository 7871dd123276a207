#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "app/OrganizeSheetHost.h"
#include "app/SettingsWindow.h"
#include "app/WindowButtons.h"
#include "speech/SpeechCenter.h"
#include "support/TempHome.h"
#include "support/TestSettings.h"
#include "support/Wait.h"
#include "views/EditorToolbar.h"
#include "views/FoldersColumn.h"
#include "views/LeadingSpace.h"
#include "views/NotesListColumn.h"
#include "views/RootView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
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
    void SetUp() override {
        // No language model is reached from here, and the import's reader is the program itself.
        qputenv("NIMBRAL_LLM_URL", "http://127.0.0.1:9");
        qputenv("NIMBRAL_NOTES_EXPORTER", NIMBRAL_BINARY);
        QDir(test::TempHome::instance().dataFolder()).removeRecursively();
        settings.prefs.setSidebarVisible(true);
        settings.prefs.setFoldersVisible(true);
        delegate = std::make_unique<AppDelegate>(settings.defaults, settings.prefs);
        const AlertPresenter present = [this](const Alert& alert) {
            alerts.append(alert.message);
            return answer;
        };
        delegate->setAlertPresenter(present);
        delegate->setImportDialogs({present, [this]() -> std::optional<QString> {
                                        ++databaseQuestions;
                                        return database;
                                    }});
        root = new RootView(delegate->store(), settings.prefs, SpeechCenter::shared(), present);
        delegate->setRootView(root);
        delegate->window().resize(920, 620);
        delegate->launch({}, false);
    }
    void TearDown() override {
        delegate.reset();
        qunsetenv("NIMBRAL_LLM_URL");
        qunsetenv("NIMBRAL_NOTES_EXPORTER");
    }

    QToolButton* buttonWithTip(QWidget* in, const QString& tip) const {
        for (QToolButton* button : in->findChildren<QToolButton*>())
            if (button->toolTip() == tip) return button;
        return nullptr;
    }
    static void click(QAbstractButton* button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    SettingsPanel* settingsPanel() const { return delegate->settingsWindow().panel(); }
    OrganizeSheet* organizeSheet() const { return delegate->organizeSheet().sheet(); }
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
    qsizetype answer = 1;
    std::optional<QString> database;
    int databaseQuestions = 0;
};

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
        ASSERT_EQ(settingsPanel(), nullptr);
        opener.open(*this);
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
        EXPECT_EQ(settingsPanel(), panel.data());
        EXPECT_EQ(openSettingsPanels(), 1);

        // Escape closes it, as it would a popover.
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == panel.data(); }));
        QTest::keyClick(panel, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return panel.isNull(); }));
    }
}

TEST_F(ShellViews, aClosedSettingsWindowReadsStartAtLoginAnewWhenOpened) {
    delegate->action(C::showSettings)->trigger();
    ASSERT_TRUE(settingsPanel());
    EXPECT_FALSE(settingsPanel()->openAtLogin());
    settingsPanel()->close();
    ASSERT_TRUE(waitUntil([&] { return settingsPanel() == nullptr; }));

    const AutostartEntry entry = AutostartEntry::forUser(QCoreApplication::applicationFilePath());
    ASSERT_FALSE(entry.setEnabled(true).has_value());
    delegate->action(C::showSettings)->trigger();
    ASSERT_TRUE(settingsPanel());
    EXPECT_TRUE(settingsPanel()->openAtLogin());
    EXPECT_FALSE(entry.setEnabled(false).has_value());
}

TEST_F(ShellViews, theOrganizeSheetIsShownWhileTheStoreAsksForIt) {
    const Opener openers[] = {
        {"menu item", [](ShellViews& s) { s.delegate->action(C::organizeNotes)->trigger(); }},
        {"notes list button",
         [](ShellViews& s) {
             QToolButton* organize = nullptr;
             for (QToolButton* b : s.root->notesColumn()->findChildren<QToolButton*>())
                 if (b->accessibleName() == QStringLiteral("Organize by content")) organize = b;
             click(organize);
         }},
    };
    EXPECT_EQ(delegate->action(C::organizeNotes)->text(), QStringLiteral("Organize by Content…"));
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        opener.open(*this);
        EXPECT_TRUE(delegate->store().showOrganize());
        QPointer<OrganizeSheet> sheet = organizeSheet();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->parentWidget(), &delegate->window());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);

        // Asking again while it is shown keeps the one sheet.
        delegate->action(C::organizeNotes)->trigger();
        EXPECT_EQ(organizeSheet(), sheet.data());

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
             s.buttonWithTip(s.root->foldersColumn(), QStringLiteral("Import notes"))->menu()->actions().first()->trigger();
         }},
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        alerts.clear();
        answer = 1; // "Cancel"
        opener.open(*this);
        EXPECT_TRUE(delegate->window().isVisible());
        EXPECT_EQ(alerts, QStringList{QStringLiteral("Import from Apple Notes?")});
        EXPECT_FALSE(delegate->store().activity().has_value());
    }

    // "Import" goes on to the database and the reader; a database that is not there is reported.
    alerts.clear();
    answer = 0;
    database = QDir(settings.dir.path()).filePath(QStringLiteral("missing/NoteStore.sqlite"));
    delegate->window().hide();
    delegate->action(C::importAppleNotes)->trigger();
    EXPECT_TRUE(delegate->window().isVisible());
    EXPECT_EQ(databaseQuestions, 1);
    ASSERT_TRUE(waitUntil([&] { return alerts.size() == 2; }, 20000)) << alerts.join(u'|').toStdString();
    EXPECT_EQ(alerts.last(), QStringLiteral("Import didn't work"));
    EXPECT_FALSE(delegate->store().activity().has_value());
}

// The leading column's header holds the window buttons; resizing the window must not move them
// out of the place that column gives them.
TEST_F(ShellViews, theWindowButtonsStayWhereTheLeadingColumnPutsThem) {
    QWidget* buttons = delegate->window().windowButtons();
    const struct {
        int width;
        const char* leading;
    } cases[] = {{920, "folders"}, {700, "notes list"}, {500, "toolbar"}, {900, "folders"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leading);
        delegate->window().resize(c.width, 620);
        QApplication::processEvents();
        auto* space = qobject_cast<LeadingSpace*>(buttons->parentWidget());
        ASSERT_TRUE(space);
        EXPECT_TRUE(space->isVisible());
        const bool inFolders = root->foldersColumn()->isAncestorOf(space);
        const bool inNotes = root->notesColumn()->isAncestorOf(space);
        EXPECT_EQ(QString::fromLatin1(c.leading), inFolders ? QStringLiteral("folders")
                                                  : inNotes ? QStringLiteral("notes list")
                                                            : QStringLiteral("toolbar"));
        EXPECT_TRUE(space->rect().contains(buttons->geometry()))
            << buttons->x() << "," << buttons->y() << " in " << space->rect().width() << "x"
            << space->rect().height();
        EXPECT_EQ(buttons->y(), (space->rect().height() - buttons->height()) / 2);
    }
}
