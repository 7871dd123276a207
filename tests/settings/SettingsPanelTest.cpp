/*
 * Drives SettingsPanel through real mouse and key events and checks the results that last: the
 * defaults file as a fresh reader sees it, label texts, swatch outlines, the autostart entry and
 * the note store's sync state. The fixture builds a NoteStore on TestSettings' defaults and prefs,
 * then open() makes a new panel over the same objects. Cases that change prefs first call open()
 * again so the new panel starts from those values. Other cases change prefs under an open panel to
 * check that it follows them.
 */
#include "settings/SettingsPanel.h"

#include "settings/Swatch.h"
#include "settings/WindowModeNote.h"
#include "store/DataFolders.h"
#include "store/NoteStore.h"
#include "support/AccessibleNames.h"
#include "support/TestSettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

class SettingsPanelTest : public testing::Test {
public:
    void SetUp() override {
        // The store is made first because every panel is built over it.
        store = std::make_unique<NoteStore>(settings.defaults, settings.prefs);
        open();
    }
    void open() {
        // Replaces any earlier panel, so a test can check what a newly opened panel reads from
        // prefs and disk.
        panel = std::make_unique<SettingsPanel>(
            settings.prefs, *store, settings.defaults,
            AutostartEntry(config.filePath(QStringLiteral("autostart/nimbral.desktop")),
                           QStringLiteral("/usr/bin/nimbral")));
        panel->show();
    }
    // A missing control is recorded as a failure naming it, and null is returned.
    template <class T = QWidget> T* find(const QString& name) const {
        T* found = panel->findChild<T*>(name);
        if (!found) ADD_FAILURE() << "no control " << name.toStdString();
        return found;
    }
    void click(const QString& name) const {
        QWidget* target = find(name);
        // A check box takes clicks on its box and text, not in the empty rest of its row.
        const QPoint at =
            qobject_cast<QCheckBox*>(target) ? QPoint(8, target->height() / 2) : target->rect().center();
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }
    void key(const QString& name, Qt::Key k) const { QTest::keyClick(find(name), k); }
    QString text(const QString& name) const { return find<QLabel>(name)->text(); }
    // What a new reader of the defaults file sees, so a value counts only once it is on disk.
    std::optional<UserDefaults::Value> stored(const QString& key) const {
        return UserDefaults(settings.defaults.filePath()).value(key);
    }

    // Declaration order sets construction order, so settings and config exist before SetUp builds
    // the store and panel. It also means the panel is destroyed before the store it refers to.
    TestSettings settings;
    QTemporaryDir config;
    std::unique_ptr<NoteStore> store;
    std::unique_ptr<SettingsPanel> panel;
};

struct ControlCase {
    const char* name;
    std::function<void(Prefs&)> before;
    std::function<void(SettingsPanelTest&)> act;
    std::vector<std::pair<QString, UserDefaults::Value>> expected; // preference key → stored value
    std::vector<std::pair<QString, QString>> labels;               // label name → text
};

class SettingsControls : public SettingsPanelTest, public testing::WithParamInterface<ControlCase> {};

// Setup for cases whose panel should open on the fresh prefs.
void noChange(Prefs&) {}

// Presets store both opacities: glass 0.95 and 0.12, frosted 1.0 and 0.5, solid 1.0 and 1.0. Glass
// and frosted store blur true, while solid keeps it false when it was false. A Right press moves a
// slider by a hundredth. From 0.569 it gives 0.579, and the label cuts 57.9 to 57%. From 0.28 it
// gives 0.29, shown as 29%. Home and End reach the slider limits: 15% for window opacity, 0% for
// the background, 70% for reading speed.
const std::vector<ControlCase> controlCases{
    {"glass",
     noChange,
     [](auto& t) { t.click(QStringLiteral("preset.glass")); },
     {{QStringLiteral("windowOpacity"), 0.95},
      {QStringLiteral("backgroundOpacity"), 0.12},
      {QStringLiteral("blur"), true}},
     {{QStringLiteral("windowOpacity.value"), QStringLiteral("95%")},
      {QStringLiteral("backgroundOpacity.value"), QStringLiteral("12%")}}},
    {"frosted",
     noChange,
     [](auto& t) { t.click(QStringLiteral("preset.frosted")); },
     {{QStringLiteral("windowOpacity"), 1.0},
      {QStringLiteral("backgroundOpacity"), 0.5},
      {QStringLiteral("blur"), true}},
     {}},
    {"solidLeavesBlurOff",
     [](Prefs& p) { p.setBlur(false), p.setWindowOpacity(0.5); },
     [](auto& t) { t.click(QStringLiteral("preset.solid")); },
     {{QStringLiteral("windowOpacity"), 1.0},
      {QStringLiteral("backgroundOpacity"), 1.0},
      {QStringLiteral("blur"), false}},
     {{QStringLiteral("windowOpacity.value"), QStringLiteral("100%")}}},
    {"windowOpacityStopsAt15",
     noChange,
     [](auto& t) { t.key(QStringLiteral("windowOpacity"), Qt::Key_Home); },
     {{QStringLiteral("windowOpacity"), 0.15}},
     {{QStringLiteral("windowOpacity.value"), QStringLiteral("15%")}}},
    {"backgroundToZero",
     noChange,
     [](auto& t) { t.key(QStringLiteral("backgroundOpacity"), Qt::Key_Home); },
     {{QStringLiteral("backgroundOpacity"), 0.0}},
     {{QStringLiteral("backgroundOpacity.value"), QStringLiteral("0%")}}},
    {"percentTruncates",
     [](Prefs& p) { p.setBackgroundOpacity(0.569); },
     [](auto& t) { t.key(QStringLiteral("backgroundOpacity"), Qt::Key_Right); },
     {{QStringLiteral("backgroundOpacity"), 0.579}},
     {{QStringLiteral("backgroundOpacity.value"), QStringLiteral("57%")}}},
    {"percentOfATwoDecimalValue",
     [](Prefs& p) { p.setBackgroundOpacity(0.28); },
     [](auto& t) { t.key(QStringLiteral("backgroundOpacity"), Qt::Key_Right); },
     {{QStringLiteral("backgroundOpacity"), 0.29}},
     {{QStringLiteral("backgroundOpacity.value"), QStringLiteral("29%")}}},
    {"readingSpeedStopsAt70",
     noChange,
     [](auto& t) { t.key(QStringLiteral("speechRate"), Qt::Key_End); },
     {{QStringLiteral("speechRate"), 0.7}},
     {{QStringLiteral("speechRate.value"), QStringLiteral("70%")}}},
    {"blurToggle",
     [](Prefs& p) { p.setBlur(false); },
     [](auto& t) { t.click(QStringLiteral("blur")); },
     {{QStringLiteral("blur"), true}},
     {}},
    {"themeDark",
     noChange,
     [](auto& t) { t.click(QStringLiteral("theme.dark")); },
     {{QStringLiteral("appearance"), QStringLiteral("dark")}},
     {}},
    {"themeLight",
     noChange,
     [](auto& t) { t.click(QStringLiteral("theme.light")); },
     {{QStringLiteral("appearance"), QStringLiteral("light")}},
     {}},
    {"tintSwatch",
     noChange,
     [](auto& t) { t.click(QStringLiteral("tint.3")); },
     {{QStringLiteral("tintIndex"), qint64(3)}},
     {}},
    {"accentTextColor",
     [](Prefs& p) { p.setAccentIndex(2); },
     [](auto& t) { t.click(QStringLiteral("accent.0")); },
     {{QStringLiteral("accentIndex"), qint64(0)}},
     {}},
    {"sizeUp",
     [](Prefs& p) { p.setFontSize(15); },
     [](auto& t) { t.click(QStringLiteral("fontSize.up")); },
     {{QStringLiteral("fontSize"), 16.0}},
     {{QStringLiteral("fontSize"), QStringLiteral("Default text size: 16 pt")}}},
    {"sizeStopsAt30",
     [](Prefs& p) { p.setFontSize(29); },
     [](auto& t) {
         // From 29 the first click reaches 30, and the second, on a disabled button, leaves it
         // there.
         t.click(QStringLiteral("fontSize.up"));
         t.click(QStringLiteral("fontSize.up"));
     },
     {{QStringLiteral("fontSize"), 30.0}},
     {{QStringLiteral("fontSize"), QStringLiteral("Default text size: 30 pt")}}},
    {"sizeStopsAt12",
     [](Prefs& p) { p.setFontSize(13); },
     [](auto& t) {
         // From 13 the first click reaches 12, and the second changes nothing.
         t.click(QStringLiteral("fontSize.down"));
         t.click(QStringLiteral("fontSize.down"));
     },
     {{QStringLiteral("fontSize"), 12.0}},
     {{QStringLiteral("fontSize"), QStringLiteral("Default text size: 12 pt")}}},
    {"focusFolders",
     [](Prefs& p) { p.setFocusFolders(false); },
     [](auto& t) { t.click(QStringLiteral("focusFolders")); },
     {{QStringLiteral("focusFolders"), true}},
     {}},
};

} // namespace

// before changes prefs while the fixture's panel is open, and open() then builds the panel the
// case drives. Each expected key is read back from disk, not from memory.
TEST_P(SettingsControls, storesEachChangeAtOnce) {
    const ControlCase& c = GetParam();
    c.before(settings.prefs);
    open();
    c.act(*this);
    for (const auto& [key, value] : c.expected)
        EXPECT_EQ(value, stored(key)) << key.toStdString();
    for (const auto& [name, expected] : c.labels)
        EXPECT_EQ(expected, text(name)) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Controls, SettingsControls, testing::ValuesIn(controlCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stepper's buttons go grey at the ends, so a click there changes nothing.
TEST_F(SettingsPanelTest, stepperButtonsStopAtTheBounds) {
    // Set straight on prefs with the panel already open: the panel follows and greys the up button
    // at 30. One click down, to 29, enables it again.
    settings.prefs.setFontSize(30);
    EXPECT_FALSE(find(QStringLiteral("fontSize.up"))->isEnabled());
    click(QStringLiteral("fontSize.down"));
    EXPECT_TRUE(find(QStringLiteral("fontSize.up"))->isEnabled());
    // 12 is the lower bound, where the down button greys.
    settings.prefs.setFontSize(12);
    EXPECT_FALSE(find(QStringLiteral("fontSize.down"))->isEnabled());
}

// The chosen swatch carries the thicker outline, and a click moves it.
TEST_F(SettingsPanelTest, chosenSwatchHasTheThickOutline) {
    settings.prefs.setTintIndex(1);
    open();
    EXPECT_EQ(2.5, find<Swatch>(QStringLiteral("tint.1"))->outlineWidth());
    EXPECT_EQ(1.0, find<Swatch>(QStringLiteral("tint.0"))->outlineWidth());
    click(QStringLiteral("tint.0"));
    EXPECT_EQ(2.5, find<Swatch>(QStringLiteral("tint.0"))->outlineWidth());
    EXPECT_EQ(1.0, find<Swatch>(QStringLiteral("tint.1"))->outlineWidth());
    // The chosen accent swatch uses its own width, 2.0, not the tint's 2.5.
    EXPECT_EQ(2.0, find<Swatch>(QStringLiteral("accent.") + QString::number(settings.prefs.accentIndex()))
                       ->outlineWidth());
}

// A change made elsewhere (a hot key) moves the slider and its label without writing back.
TEST_F(SettingsPanelTest, followsChangesMadeElsewhere) {
    settings.prefs.setWindowOpacity(0.5);
    settings.prefs.nudgeOpacity(0.1);
    // 0.5 nudged by 0.1 gives 0.6, and the slider counts in thousandths, so 600.
    EXPECT_EQ(600, find<QSlider>(QStringLiteral("windowOpacity"))->value());
    EXPECT_EQ(QStringLiteral("60%"), text(QStringLiteral("windowOpacity.value")));
    // Click-through, which never reaches the file, still shows in the panel's checkbox.
    settings.prefs.setClickThrough(true);
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("clickThrough"))->isChecked());
}

// Without a synced folder the switch reports why and stays off.
TEST_F(SettingsPanelTest, syncWithoutACloudFolderShowsTheMessageAndStaysOff) {
    QTemporaryDir home;
    // HOME points to an empty folder and NIMBRAL_CLOUD to a path that does not exist, so no synced
    // folder can be found. Both are put back right after the click so later tests see the old
    // values.
    const QByteArray savedHome = qgetenv("HOME"), savedCloud = qgetenv("NIMBRAL_CLOUD");
    qputenv("HOME", home.path().toUtf8());
    qputenv("NIMBRAL_CLOUD", home.filePath(QStringLiteral("nowhere")).toUtf8());
    click(QStringLiteral("sync"));
    qputenv("HOME", savedHome);
    qputenv("NIMBRAL_CLOUD", savedCloud);

    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("sync"))->isChecked());
    EXPECT_FALSE(panel->iCloudSync());
    const QString message =
        QStringLiteral("Set up a synced folder first: Nextcloud, Dropbox or Syncthing in your "
                       "home folder, or set NIMBRAL_CLOUD.");
    EXPECT_EQ(message, panel->syncProblem());
    EXPECT_TRUE(find(QStringLiteral("syncProblem"))->isVisible());
    EXPECT_EQ(message, text(QStringLiteral("syncProblem")));
    EXPECT_FALSE(store->isSynced());
}

// With a synced folder the switch moves the store there, and a panel opened later shows it on.
TEST_F(SettingsPanelTest, syncIntoACloudFolder) {
    QTemporaryDir cloud;
    const QByteArray savedCloud = qgetenv("NIMBRAL_CLOUD");
    // Pointing NIMBRAL_CLOUD at an existing empty folder makes it the sync target, and the store
    // writes Nimbral/notes.json inside it.
    qputenv("NIMBRAL_CLOUD", cloud.path().toUtf8());
    click(QStringLiteral("sync"));
    qputenv("NIMBRAL_CLOUD", savedCloud);
    EXPECT_TRUE(store->isSynced());
    EXPECT_FALSE(find(QStringLiteral("syncProblem"))->isVisible());
    EXPECT_TRUE(QFile::exists(cloud.filePath(QStringLiteral("Nimbral/notes.json"))));
    open();
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("sync"))->isChecked());
    click(QStringLiteral("sync"));
    EXPECT_FALSE(store->isSynced());
    // Turning sync off stores false under the sync key rather than leaving the key absent.
    EXPECT_EQ(std::optional<UserDefaults::Value>(false), stored(DataFolders::syncKey));
}

TEST_F(SettingsPanelTest, openAtLoginWritesAndRemovesTheEntry) {
    // The same path the fixture's AutostartEntry was built with.
    const QString entry = config.filePath(QStringLiteral("autostart/nimbral.desktop"));
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("openAtLogin"))->isChecked());
    click(QStringLiteral("openAtLogin"));
    EXPECT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(panel->openAtLogin());
    open();
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("openAtLogin"))->isChecked());
    click(QStringLiteral("openAtLogin"));
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("openAtLogin"))->isChecked());
}

// A file where the autostart folder belongs: the toggle stays off and says why.
TEST_F(SettingsPanelTest, openAtLoginShowsWhyTheEntryCannotBeWritten) {
    // A plain file named autostart stops a folder of that name from being made, so writing the
    // entry fails.
    QFile blocker(config.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    click(QStringLiteral("openAtLogin"));
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("openAtLogin"))->isChecked());
    EXPECT_TRUE(find(QStringLiteral("loginProblem"))->isVisible());
    EXPECT_FALSE(text(QStringLiteral("loginProblem")).isEmpty());
}

TEST_F(SettingsPanelTest, shortcutsShowTakenCombinationsAndTheDesktopHint) {
    // No hint exists until a status asks for a desktop binding.
    EXPECT_EQ(nullptr, panel->findChild<QLabel*>(QStringLiteral("shortcutsHint")));
    QStringList keys;
    for (const QLabel* label : panel->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Ctrl+Alt+"))) keys.append(label->text());
    // Eight shortcut rows, recognised by their Ctrl+Alt+ text.
    EXPECT_EQ(8, keys.size());
    EXPECT_TRUE(keys.contains(QStringLiteral("Ctrl+Alt+↑ / ↓")));

    ShortcutStatus status;
    // Only row 0 is marked taken, so only it gains an inUse label.
    status.rows[0].inUse = true;
    status.needsDesktopBinding = true;
    panel->setShortcutStatus(status);
    EXPECT_EQ(QStringLiteral("In use by another program"), text(QStringLiteral("shortcut.0.inUse")));
    EXPECT_EQ(nullptr, panel->findChild<QLabel*>(QStringLiteral("shortcut.1.inUse")));
    // needsDesktopBinding brings in the hint, which names the command line to bind.
    EXPECT_TRUE(text(QStringLiteral("shortcutsHint")).contains(QStringLiteral("nimbral --quick-note")));
    EXPECT_EQ(QStringLiteral("Nimbral 1.0"), text(QStringLiteral("footer")));
    // Fixed width of 320, and the height must fit within 520.
    EXPECT_EQ(320, panel->width());
    EXPECT_LE(panel->height(), 520);
}

// Pinning is the window mode a Wayland compositor keeps to itself; other platforms get no note.
TEST(WindowModeNote, speaksOnlyForWayland) {
    // The note appears for wayland and wayland-egl. xcb, offscreen and an empty name get empty
    // text, so an empty string means no note.
    const struct {
        const char* platform;
        bool note;
    } cases[] = {{"xcb", false}, {"offscreen", false}, {"", false}, {"wayland", true}, {"wayland-egl", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        const QString text = WindowModeNote::text(QString::fromLatin1(c.platform));
        EXPECT_EQ(c.note, text.contains(QStringLiteral("Pin on Top"))) << text.toStdString();
        EXPECT_EQ(c.note, !text.isEmpty());
    }
}

TEST_F(SettingsPanelTest, everyControlHasANameAScreenReaderReads) {
    // unnamedControls lists every control lacking a spoken name, and the list must be empty.
    EXPECT_EQ(unnamedControls(panel.get()), QStringList());
    // Spot checks that the names describe each control rather than repeating its object name.
    EXPECT_EQ(spokenName(find(QStringLiteral("fontSize.down"))), QStringLiteral("Smaller text"));
    EXPECT_EQ(spokenName(find(QStringLiteral("accent.1"))), QStringLiteral("Icon and cursor color: Blue"));
}
