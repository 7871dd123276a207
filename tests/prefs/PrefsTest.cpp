/*
 * Checks how Prefs reads its settings from a UserDefaults, falls back to fixed defaults, clamps
 * colour indexes, steps opacity and writes each change straight back. Each case builds a
 * PrefsFixture, which owns a temporary folder and the defaults file in it. The fixture seeds
 * stored values before a Prefs is constructed on it, and afterwards opens a second UserDefaults on
 * the same file to see what a later launch would read. Table cases compare a Snapshot of every
 * field, or a Look of the two opacities after each step.
 */
#include "prefs/Prefs.h"

#include "platform/UserDefaults.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace nimbral;

namespace {

using Stored = std::map<QString, UserDefaults::Value>;

// Every field of Prefs, so one comparison shows which of them a case got wrong.
struct Snapshot {
    // These initialisers are the values of a Prefs with nothing stored. freshDefaults compares
    // against them unchanged, and every other case edits a copy.
    double windowOpacity = 0.96;
    double backgroundOpacity = 0.35;
    bool blur = true;
    qint64 tintIndex = 0;
    bool pinned = true;
    bool sidebarVisible = true;
    AppearanceMode appearance = AppearanceMode::system;
    double speechRate = 0.5;
    double fontSize = 17;
    bool clickThrough = false;
    bool foldersVisible = true;
    bool focusFolders = true;
    qint64 accentIndex = 9;
    bool operator==(const Snapshot&) const = default;
};

// Braced initialisation fills Snapshot in declaration order, so this list must follow the same
// order as the fields.
Snapshot snapshot(const Prefs& prefs) {
    return {prefs.windowOpacity(), prefs.backgroundOpacity(), prefs.blur(),           prefs.tintIndex(),
            prefs.pinned(),        prefs.sidebarVisible(),    prefs.appearance(),     prefs.speechRate(),
            prefs.fontSize(),      prefs.clickThrough(),      prefs.foldersVisible(), prefs.focusFolders(),
            prefs.accentIndex()};
}

// Lets gtest print both snapshots when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << "{window " << s.windowOpacity << ", background " << s.backgroundOpacity << ", blur "
               << s.blur << ", tint " << s.tintIndex << ", pinned " << s.pinned << ", sidebar "
               << s.sidebarVisible << ", appearance " << appearanceModeText(s.appearance).toStdString()
               << ", rate " << s.speechRate << ", font " << s.fontSize << ", clickThrough " << s.clickThrough
               << ", folders " << s.foldersVisible << ", focus " << s.focusFolders << ", accent "
               << s.accentIndex << "}";
}

// A user-defaults file of its own for each case, filled before Prefs reads it.
class PrefsFixture {
public:
    // Values are set before any Prefs exists, so the constructor of the Prefs under test is what
    // reads them.
    explicit PrefsFixture(const Stored& stored = {}) {
        for (const auto& [key, value] : stored)
            m_defaults.set(key, value);
    }
    UserDefaults& defaults() { return m_defaults; }
    // What a later launch would read from the file.
    UserDefaults reread() const { return UserDefaults(m_defaults.filePath()); }

private:
    // Declared before m_defaults, so the folder exists when m_defaults is initialised from a path
    // inside it.
    QTemporaryDir m_dir;
    UserDefaults m_defaults{m_dir.filePath(QStringLiteral("Nimbral/defaults.json"))};
};

struct ReadCase {
    const char* name;
    Stored stored;
    std::function<void(Snapshot&)> expect; // changes from the fresh defaults
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.name;
}

class PrefsReading : public testing::TestWithParam<ReadCase> {};

TEST_P(PrefsReading, givesStoredValuesOrDefaults) {
    PrefsFixture fixture(GetParam().stored);
    Prefs prefs(fixture.defaults());
    Snapshot expected;
    // A null expect means the case should read exactly the fresh defaults.
    if (GetParam().expect) GetParam().expect(expected);
    EXPECT_EQ(snapshot(prefs), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsReading,
    testing::Values(ReadCase{"freshDefaults", {}, nullptr},
                    ReadCase{"storedValuesOfTheirTypes",
                             {{"windowOpacity", 0.5},
                              {"backgroundOpacity", 0.8},
                              {"blur", false},
                              {"tintIndex", qint64(3)},
                              {"pinned", false},
                              {"sidebarVisible", false},
                              {"appearance", QStringLiteral("dark")},
                              {"speechRate", 0.7},
                              {"fontSize", 22.0},
                              {"foldersVisible", false},
                              {"focusFolders", false},
                              {"accentIndex", qint64(2)}},
                             [](Snapshot& s) {
                                 // Positional, in Snapshot order. The tenth value is clickThrough,
                                 // which stays false because nothing about it is stored here.
                                 s = {0.5, 0.8, false, 3,     false, false, AppearanceMode::dark,
                                      0.7, 22,  false, false, false, 2};
                             }},
                    ReadCase{"appearanceLight",
                             {{"appearance", QStringLiteral("light")}},
                             [](Snapshot& s) { s.appearance = AppearanceMode::light; }},
                    // Values of another type read as the defaults: a number kept as text, an integer where a
                    // double or a boolean belongs, a double where an integer belongs.
                    ReadCase{"wrongTypesGiveDefaults",
                             {{"windowOpacity", QStringLiteral("0.5")},
                              {"backgroundOpacity", qint64(1)},
                              {"blur", qint64(0)},
                              {"tintIndex", 2.0},
                              {"appearance", true},
                              {"fontSize", QStringLiteral("large")},
                              {"accentIndex", QStringLiteral("3")}},
                             nullptr},
                    ReadCase{
                        "unknownAppearanceTextIsSystem", {{"appearance", QStringLiteral("Dark")}}, nullptr},
                    // Click-through is not read back even if something stored it.
                    ReadCase{"clickThroughAlwaysStartsOff", {{"clickThrough", true}}, nullptr}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A stored tint and accent index, the entry names Prefs should resolve them to, and whether the
// accent entry has a colour of its own.
struct ColorCase {
    const char* name;
    qint64 tintIndex;
    qint64 accentIndex;
    const char* tintName;
    const char* accentName;
    bool hasColorAccent;
};

std::ostream& operator<<(std::ostream& out, const ColorCase& c) {
    return out << c.name;
}

class PrefsColors : public testing::TestWithParam<ColorCase> {};

// The entries clamp, but tintIndex and accentIndex still report the raw stored numbers. Entries
// without a colour fall back to the palette: the tint to Window, the accent to WindowText.
TEST_P(PrefsColors, clampIndexesWithoutCorrectingThem) {
    const ColorCase& c = GetParam();
    PrefsFixture fixture({{"tintIndex", c.tintIndex}, {"accentIndex", c.accentIndex}});
    Prefs prefs(fixture.defaults());
    EXPECT_EQ(prefs.tintEntry().name, QLatin1String(c.tintName));
    EXPECT_EQ(prefs.accentEntry().name, QLatin1String(c.accentName));
    EXPECT_EQ(prefs.hasColorAccent(), c.hasColorAccent);
    EXPECT_EQ(prefs.tintIndex(), c.tintIndex);
    EXPECT_EQ(prefs.accentIndex(), c.accentIndex);
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(prefs.accent(), prefs.accentEntry().color.value_or(palette.color(QPalette::WindowText)));
    EXPECT_EQ(prefs.tint(), prefs.tintEntry().color.value_or(palette.color(QPalette::Window)));
}

// 42 clamps to the last entries: tint 7, System, as lastEntries confirms. -3 clamps to entry 0 of
// both lists, and that accent entry, Text color, has no colour.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsColors,
                         testing::Values(ColorCase{"inRange", 2, 4, "Sticky", "Red", true},
                                         ColorCase{"pastTheEnd", 42, 42, "System", "Notes Yellow", true},
                                         ColorCase{"negative", -3, -3, "Graphite", "Text color", false},
                                         ColorCase{"lastEntries", 7, 0, "System", "Text color", false}),
                         [](const testing::TestParamInfo<ColorCase>& info) {
                             return std::string(info.param.name);
                         });

// The two opacities after one step, compared as a pair so a failure shows both.
struct Look {
    double window;
    double background;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "(" << look.window << ", " << look.background << ")";
}

// step runs once per entry of looks, each time on the same Prefs, so a case walks through
// consecutive presses.
struct OpacityCase {
    const char* name;
    Stored stored;
    std::function<void(Prefs&)> step;
    std::vector<Look> looks; // after each step
};

std::ostream& operator<<(std::ostream& out, const OpacityCase& c) {
    return out << c.name;
}

class PrefsOpacity : public testing::TestWithParam<OpacityCase> {};

TEST_P(PrefsOpacity, stepsGiveLooks) {
    PrefsFixture fixture(GetParam().stored);
    Prefs prefs(fixture.defaults());
    for (size_t i = 0; i < GetParam().looks.size(); ++i) {
        GetParam().step(prefs);
        EXPECT_EQ((Look{prefs.windowOpacity(), prefs.backgroundOpacity()}), GetParam().looks[i])
            << "step " << i;
    }
    // Every look reached is what the next launch reads.
    UserDefaults reread = fixture.reread();
    // Compared exactly, so the rounded value held in memory must be the one written.
    EXPECT_EQ(reread.get<double>(QStringLiteral("windowOpacity")), prefs.windowOpacity());
    EXPECT_EQ(reread.get<double>(QStringLiteral("backgroundOpacity")), prefs.backgroundOpacity());
}

// With the background already under its 0.1 floor, as at 0.05, a press leaves it there and thins
// the window from 0.5 to 0.4.
const auto lessOpaque = [](Prefs& prefs) { prefs.nudgeOpacity(-0.1); };
// From a stored 0.333 this gives 0.43, not 0.433, then 0.53, because each result is rounded to two
// decimals.
const auto moreOpaque = [](Prefs& prefs) { prefs.nudgeOpacity(0.1); };
// Switches between the solid 1.0/1.0 look and the saved see-through one, which is 0.96/0.35 by
// default. A saved look is unusable when it is missing, itself nearly solid, or has a window value
// of the wrong type. Then the window falls back to 0.95, and the background to 0.12 unless a
// readable saved one such as 0.4 exists.
const auto toggleSolid = [](Prefs& prefs) { prefs.toggleSolid(); };

// From 0.96 and 0.35, lessOpaque lowers the background first until its floor of 0.1: 0.25, 0.15,
// then 0.1 rather than 0.05. It then lowers the window by 0.1 per press down to its floor of 0.15,
// where further presses change nothing. moreOpaque caps the window at 1.0 in one press, then
// raises the background by 0.1 until it too stops at 1.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsOpacity,
    testing::Values(OpacityCase{"lessOpaqueThinsTheTintThenTheWindow",
                                {},
                                lessOpaque,
                                {{0.96, 0.25},
                                 {0.96, 0.15},
                                 {0.96, 0.1},
                                 {0.86, 0.1},
                                 {0.76, 0.1},
                                 {0.66, 0.1},
                                 {0.56, 0.1},
                                 {0.46, 0.1},
                                 {0.36, 0.1},
                                 {0.26, 0.1},
                                 {0.16, 0.1},
                                 {0.15, 0.1},
                                 {0.15, 0.1}}},
                    OpacityCase{"moreOpaqueStopsTheWindowAtOneThenFillsTheTint",
                                {},
                                moreOpaque,
                                {{1.0, 0.35},
                                 {1.0, 0.45},
                                 {1.0, 0.55},
                                 {1.0, 0.65},
                                 {1.0, 0.75},
                                 {1.0, 0.85},
                                 {1.0, 0.95},
                                 {1.0, 1.0},
                                 {1.0, 1.0}}},
                    // Drift from the stored value itself is taken off by the rounding.
                    OpacityCase{"stepsRoundToTwoDecimals",
                                {{"windowOpacity", 0.333}, {"backgroundOpacity", 0.1}},
                                moreOpaque,
                                {{0.43, 0.1}, {0.53, 0.1}}},
                    OpacityCase{"belowTheTintFloorTheWindowThins",
                                {{"windowOpacity", 0.5}, {"backgroundOpacity", 0.05}},
                                lessOpaque,
                                {{0.4, 0.05}}},
                    OpacityCase{
                        "toggleSolidBothWays", {}, toggleSolid, {{1.0, 1.0}, {0.96, 0.35}, {1.0, 1.0}}},
                    OpacityCase{"toggleSolidWithoutSavedLook",
                                {{"windowOpacity", 1.0}, {"backgroundOpacity", 1.0}},
                                toggleSolid,
                                {{0.95, 0.12}}},
                    OpacityCase{"toggleSolidWithSolidSavedLook",
                                {{"windowOpacity", 1.0},
                                 {"backgroundOpacity", 1.0},
                                 {"nimbralWindowOpacity", 1.0},
                                 {"nimbralBackgroundOpacity", 0.9995}},
                                toggleSolid,
                                {{0.95, 0.12}}},
                    OpacityCase{"toggleSolidWithSavedLookOfWrongType",
                                {{"windowOpacity", 1.0},
                                 {"backgroundOpacity", 1.0},
                                 {"nimbralWindowOpacity", QStringLiteral("0.5")},
                                 {"nimbralBackgroundOpacity", 0.4}},
                                toggleSolid,
                                {{0.95, 0.4}}}),
    [](const testing::TestParamInfo<OpacityCase>& info) { return std::string(info.param.name); });

// After going solid, the look it left, 0.96 and 0.35, is on disk under the nimbral-prefixed keys
// that the toggleSolid table cases seed.
TEST(PrefsToggleSolid, savesTheSeeThroughLook) {
    PrefsFixture fixture;
    Prefs prefs(fixture.defaults());
    prefs.toggleSolid();
    EXPECT_TRUE(prefs.isSolid());
    UserDefaults reread = fixture.reread();
    EXPECT_EQ(reread.get<double>(QStringLiteral("nimbralWindowOpacity")), 0.96);
    EXPECT_EQ(reread.get<double>(QStringLiteral("nimbralBackgroundOpacity")), 0.35);
}

TEST(PrefsWriting, everyChangeIsStoredAtOnceWithItsType) {
    PrefsFixture fixture({{"windowOpacity", QStringLiteral("0.5")}});
    Prefs prefs(fixture.defaults());
    QSignalSpy pinnedSpy(&prefs, &Prefs::pinnedChanged);
    QSignalSpy accentSpy(&prefs, &Prefs::accentIndexChanged);

    prefs.setPinned(false);
    // The second call changes nothing, so pinnedChanged fires once.
    prefs.setPinned(false);
    // Stored and signalled as -3, because only the entry lookups clamp.
    prefs.setAccentIndex(-3);
    prefs.setAppearance(AppearanceMode::dark);
    prefs.setFontSize(21);
    prefs.setWindowOpacity(0.96); // equal to the default read, still replaces the unreadable text
    // Kept in memory only: the reread below has no clickThrough key.
    prefs.setClickThrough(true);

    EXPECT_EQ(pinnedSpy.count(), 1);
    ASSERT_EQ(accentSpy.count(), 1);
    EXPECT_EQ(accentSpy.at(0).at(0).value<qint64>(), -3);
    UserDefaults reread = fixture.reread();
    EXPECT_EQ(reread.get<bool>(QStringLiteral("pinned")), false);
    EXPECT_EQ(reread.get<qint64>(QStringLiteral("accentIndex")), -3);
    EXPECT_EQ(reread.get<QString>(QStringLiteral("appearance")), QStringLiteral("dark"));
    EXPECT_EQ(reread.get<double>(QStringLiteral("fontSize")), 21.0);
    EXPECT_EQ(reread.get<double>(QStringLiteral("windowOpacity")), 0.96);
    EXPECT_FALSE(reread.contains(QStringLiteral("clickThrough")));

    // A new Prefs on the reread file sees the four stored changes. windowOpacity 0.96 equals the
    // default, and clickThrough reads as off.
    Prefs next(reread);
    Snapshot expected;
    expected.pinned = false;
    expected.accentIndex = -3;
    expected.appearance = AppearanceMode::dark;
    expected.fontSize = 21;
    EXPECT_EQ(snapshot(next), expected);
}

} // namespace

// The application's look from the appearance, the tint's light flag and the background opacity.
// Tints: 0 Graphite (dark), 1 Paper (light), 7 System (no flag).
TEST(PrefsAppearance, followsTheTintOnceTheBackgroundCarriesIt) {
    // With system chosen, the tint's flag wins only once the background is high enough. The cases
    // bracket that switch between 0.59 and 0.6: Paper turns light at 0.6 but not at 0.59, and
    // Graphite turns dark at 0.8 but not at 0.5. System has no flag, and an explicit light or dark
    // choice beats any tint.
    struct Case {
        AppearanceMode chosen;
        qint64 tint;
        double background;
        AppearanceMode effective;
    };
    const std::vector<Case> cases = {
        {AppearanceMode::system, 0, 0.8, AppearanceMode::dark},
        {AppearanceMode::system, 0, 0.5, AppearanceMode::system},
        {AppearanceMode::system, 1, 0.6, AppearanceMode::light},
        {AppearanceMode::system, 1, 0.59, AppearanceMode::system},
        {AppearanceMode::system, 7, 1.0, AppearanceMode::system},
        {AppearanceMode::light, 0, 1.0, AppearanceMode::light},
        {AppearanceMode::dark, 1, 1.0, AppearanceMode::dark},
    };
    for (const Case& c : cases) {
        // Each case gets its own file, so nothing carries over between cases.
        PrefsFixture fixture({{"appearance", appearanceModeText(c.chosen)},
                              {"tintIndex", c.tint},
                              {"backgroundOpacity", c.background}});
        Prefs prefs(fixture.defaults());
        EXPECT_EQ(prefs.effectiveAppearance(), c.effective) << c.tint << " at " << c.background;
    }
}

TEST(PrefsAppearance, announcesOnlyARealChange) {
    PrefsFixture fixture;
    Prefs prefs(fixture.defaults()); // Graphite at 0.35: the desktop's look
    QSignalSpy changed(&prefs, &Prefs::effectiveAppearanceChanged);
    // Graphite at 0.5 is still below the switch, so the effective look stays system and nothing is
    // announced.
    prefs.setBackgroundOpacity(0.5);
    EXPECT_EQ(changed.count(), 0);
    // At 0.8 the background carries Graphite's dark look, giving the first signal, which carries
    // dark.
    prefs.setBackgroundOpacity(0.8);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<AppearanceMode>(), AppearanceMode::dark);
    // Paper at 0.8 turns the look light, the second signal, and choosing dark makes the third.
    // Lowering the background after an explicit choice changes nothing, so the count stays 3.
    prefs.setTintIndex(1);
    EXPECT_EQ(prefs.effectiveAppearance(), AppearanceMode::light);
    prefs.setAppearance(AppearanceMode::dark);
    prefs.setBackgroundOpacity(0.2);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(prefs.effectiveAppearance(), AppearanceMode::dark);
}
