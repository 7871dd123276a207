/*
 * Checks the hot-key registry against a fake backend that records each grab request and answers it
 * at once, refuses it or holds it back for the test to answer. The fixture's factory receives the
 * registry's press callback and keeps it in m_pressed, so tests can simulate key presses by
 * identifier; handlers then run only once the event loop turns. The tests cover the order and
 * triggers of the launch shortcuts, late answers and the change signal, a registry with no
 * backend, shortcuts whose targets were destroyed, and how refused registrations show up as
 * settings rows.
 */
#include "hotkeys/HotKeyCenter.h"

#include "app/LaunchShortcuts.h"
#include "app/SettingsShortcuts.h"
#include "app/WindowCommands.h"
#include "platform/UserDefaults.h"
#include "prefs/Prefs.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace nimbral;

namespace {

// Records what the registry asks for; outcomes are answered at once unless held back.
class FakeBackend : public HotKeyBackend {
public:
    // One grab call as the registry made it; the outcome callback is kept so a held request can be
    // answered later by the test.
    struct Request {
        quint32 id;
        QString trigger;
        QString description;
        Outcome outcome;
    };

    // `requests` is borrowed from the fixture and must outlive the backend; ids in `refused` get a
    // false answer, and ids in `held` get no answer until the test calls the stored outcome.
    explicit FakeBackend(std::vector<Request>& requests, std::set<quint32> refused, std::set<quint32> held)
        : m_requests(requests)
        , m_refused(std::move(refused))
        , m_held(std::move(held)) {}

    void grab(quint32 id, const HotKeyChord& chord, const QString& description, Outcome outcome) override {
        m_requests.push_back({id, chord.trigger(), description, outcome});
        // An id that is in both sets stays unanswered, because holding is checked before refusal.
        if (!m_held.contains(id)) outcome(!m_refused.contains(id));
    }

private:
    std::vector<Request>& m_requests;
    std::set<quint32> m_refused;
    std::set<quint32> m_held;
};

class WindowCommandCounter : public QObject, public WindowCommands {
    Q_OBJECT
    Q_INTERFACES(nimbral::WindowCommands)
public:
    void toggleWindow() override { ++counts["toggleWindow"]; }
    void newText() override { ++counts["newText"]; }
    void toggleMini() override { ++counts["toggleMini"]; }
    std::map<std::string, int> counts;
};

class HotKeyCenterTest : public testing::Test {
protected:
    // A registry over a fake backend; `pressed` is the backend's way to report a key press.
    HotKeyCenter& center(std::set<quint32> refused = {}, std::set<quint32> held = {}) {
        // Each call replaces the previous registry; the factory runs with the registry's press
        // callback, which is captured so tests can press keys by identifier.
        m_center = std::make_unique<HotKeyCenter>([=, this](HotKeyBackend::Pressed pressed) {
            m_pressed = std::move(pressed);
            return std::make_unique<FakeBackend>(m_requests, refused, held);
        });
        return *m_center;
    }

    // Shared by every backend the fixture creates and never cleared, so it keeps growing across
    // repeated center() calls.
    std::vector<FakeBackend::Request> m_requests;
    HotKeyBackend::Pressed m_pressed;
    std::unique_ptr<HotKeyCenter> m_center;
};

TEST_F(HotKeyCenterTest, launchShortcutsAreAskedForInTableOrder) {
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    Prefs prefs(defaults);
    // Refusing id 1 makes the first launch shortcut fail while the rest succeed; installed() is
    // false before any registration and true after.
    HotKeyCenter& registry = center({1});
    EXPECT_FALSE(registry.installed());

    const std::vector<quint32> ids = registerLaunchShortcuts(nullptr, registry, prefs);

    EXPECT_TRUE(registry.installed());
    // Identifiers start at 1 and follow the table order, so ids[i] pairs with
    // LaunchShortcut::all()[i] in the loop below.
    EXPECT_EQ(ids, (std::vector<quint32>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const std::vector<QString> triggers{"CTRL+ALT+n", "CTRL+ALT+k",  "CTRL+ALT+h",
                                        "CTRL+ALT+g", "CTRL+ALT+l",  "CTRL+ALT+p",
                                        "CTRL+ALT+t", "CTRL+ALT+Up", "CTRL+ALT+Down"};
    ASSERT_EQ(m_requests.size(), triggers.size());
    for (size_t i = 0; i < triggers.size(); ++i) {
        EXPECT_EQ(m_requests[i].id, ids[i]);
        EXPECT_EQ(m_requests[i].trigger, triggers[i]);
        EXPECT_EQ(m_requests[i].description, LaunchShortcut::all()[i].description);
    }
    EXPECT_EQ(registry.registration(1), HotKeyCenter::Registration::failed);
    EXPECT_EQ(registry.registration(2), HotKeyCenter::Registration::registered);
}

TEST_F(HotKeyCenterTest, handlerRunsLaterOnTheMainThreadAndUnknownIdentifiersAreIgnored) {
    HotKeyCenter& registry = center();
    int runs = 0;
    // Only the first registration reaches the backend; the second gets an identifier and a failed
    // registration without any grab request.
    const quint32 id = registry.registerHotKey(45, 0x0900, QStringLiteral("n"), [&] { ++runs; });
    const quint32 unknownKey = registry.registerHotKey(200, 0x0900, QStringLiteral("none"), [&] { ++runs; });

    m_pressed(id);
    m_pressed(unknownKey);
    // 99 was never handed out, so this press has no handler and is dropped.
    m_pressed(99);
    EXPECT_EQ(runs, 0) << "the event handler only queues";
    // Waiting for the first run lets the queued calls be delivered; processEvents then drains any
    // that are still queued before the count is checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 1000));
    QCoreApplication::processEvents();
    // The unknown key code never reached the backend, yet its handler is kept under its identifier.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(registry.registration(unknownKey), HotKeyCenter::Registration::failed);
    EXPECT_EQ(m_requests.size(), 1u);
}

TEST_F(HotKeyCenterTest, aLateAnswerSettlesThePendingRegistration) {
    HotKeyCenter& registry = center({}, {1});
    QSignalSpy changed(&registry, &HotKeyCenter::registrationChanged);
    const quint32 id = registry.registerHotKey(45, 0x0900, QStringLiteral("n"), [] {});
    EXPECT_EQ(registry.registration(id), HotKeyCenter::Registration::pending);
    // Answering the held request by hand moves the registration from pending to registered and
    // emits registrationChanged once.
    m_requests.front().outcome(true);
    EXPECT_EQ(registry.registration(id), HotKeyCenter::Registration::registered);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), id);
}

TEST(HotKeyCenterWithoutBackend, everyRegistrationFailsSilently) {
    // A factory that returns null leaves the registry without a backend.
    HotKeyCenter registry([](HotKeyBackend::Pressed) { return nullptr; });
    // Identifiers are still handed out in sequence even though nothing can be grabbed.
    EXPECT_EQ(registry.registerHotKey(45, 0x0900, QStringLiteral("n"), [] {}), 1u);
    EXPECT_EQ(registry.registerHotKey(40, 0x0900, QStringLiteral("k"), [] {}), 2u);
    EXPECT_EQ(registry.registration(1), HotKeyCenter::Registration::failed);
    EXPECT_EQ(registry.registration(2), HotKeyCenter::Registration::failed);
}

TEST_F(HotKeyCenterTest, shortcutsDoNothingOnceTheirTargetsAreGone) {
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    auto prefs = std::make_unique<Prefs>(defaults);
    auto delegate = std::make_unique<WindowCommandCounter>();
    // A plain QObject does not implement WindowCommands, so shortcuts registered against it reach
    // no window command.
    QObject notCommands;
    HotKeyCenter& registry = center();
    const std::vector<quint32> ids = registerLaunchShortcuts(delegate.get(), registry, *prefs);
    const std::vector<quint32> without = registerLaunchShortcuts(&notCommands, registry, *prefs);

    // The first shortcut calls toggleWindow on the delegate and the sixth clears the pin; the
    // press registered against notCommands adds nothing to the counts.
    m_pressed(ids[0]);
    m_pressed(ids[5]);
    m_pressed(without[1]);
    // Waiting until the pin clears lets the queued handlers run before the counts are compared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prefs->pinned(); }, 1000));
    EXPECT_EQ(delegate->counts, (std::map<std::string, int>{{"toggleWindow", 1}}));

    // With the delegate and prefs destroyed, pressing every shortcut must write no setting; the
    // opacity key is read back through a fresh UserDefaults over the same file to show that
    // nothing was stored.
    delegate.reset();
    prefs.reset();
    for (quint32 id : ids)
        m_pressed(id);
    QCoreApplication::processEvents();
    EXPECT_EQ(UserDefaults(defaults.filePath()).get<double>(QStringLiteral("windowOpacity")), std::nullopt);
}

} // namespace

#include "HotKeyCenterTest.moc"

// The settings' lines follow the registrations: a refused one is in use, the last line stands for
// both opacity shortcuts, and the desktop-binding line needs a Wayland session where all failed.
TEST_F(HotKeyCenterTest, settingsShowRefusedShortcutsAndWhenTheDesktopMustBindThem) {
    // One scenario: which identifiers the backend refuses, whether the session is Wayland, which
    // settings rows should be marked in use, and whether desktop binding is expected.
    struct Case {
        const char* name;
        std::set<quint32> refused;
        bool wayland;
        QList<int> inUseRows;
        bool needsDesktopBinding;
    };
    // With all nine refused, the in-use rows are 0 to 7, because the nine registrations map onto
    // eight rows.
    const std::vector<Case> cases{
        {"allHad", {}, false, {}, false},
        {"firstTaken", {1}, false, {0}, false},
        {"downTaken", {9}, true, {7}, false},
        {"noPortal", {1, 2, 3, 4, 5, 6, 7, 8, 9}, true, {0, 1, 2, 3, 4, 5, 6, 7}, true},
        {"x11AllTaken", {1, 2, 3, 4, 5, 6, 7, 8, 9}, false, {0, 1, 2, 3, 4, 5, 6, 7}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        UserDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        Prefs prefs(defaults);
        // A fresh registry per case; m_requests keeps growing across cases but is not checked
        // here.
        HotKeyCenter& registry = center(c.refused);
        const ShortcutStatus status =
            SettingsShortcuts::status(registry, registerLaunchShortcuts(nullptr, registry, prefs), c.wayland);
        QList<int> inUse;
        for (int row = 0; row < status.rows.size(); ++row)
            if (status.rows[row].inUse) inUse.append(row);
        EXPECT_EQ(c.inUseRows, inUse);
        EXPECT_EQ(c.needsDesktopBinding, status.needsDesktopBinding);
        EXPECT_EQ(8, status.rows.size());
    }
}
