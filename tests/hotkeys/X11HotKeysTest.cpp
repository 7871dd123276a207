/*
 * Drives the launch shortcuts through a real X server and checks what they do. xdotool presses
 * each key combination, and the test checks that the window commands and preference changes it
 * expects reach ActionLog once each, on the main thread. The fixture builds preferences on a
 * temporary defaults file, logs every preference-change signal, and creates a HotKeyCenter whose
 * backend is X11HotKeyBackend; registerLaunchShortcuts then binds the delegate and the preferences
 * to it. One test repeats every press under each Num Lock and Caps Lock combination. The other
 * starts this same program with --hold-grab as a second client that owns Ctrl+Alt+N, and expects
 * only that registration to fail.
 */
#include "app/LaunchShortcuts.h"
#include "app/WindowCommands.h"
#include "hotkeys/HotKeyCenter.h"
#include "hotkeys/X11HotKeyBackend.h"
#include "platform/UserDefaults.h"
#include "prefs/Prefs.h"
#include "support/TempHome.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

using namespace nimbral;

// Found by gtest's printer lookup, so a failed comparison of QString values prints the text in
// quotes.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// What the shortcuts did, in order: window commands and preference changes, each marked when it
// ran off the main thread.
class ActionLog {
public:
    void record(const QString& entry) {
        // The main thread is the one that owns the application object. Entries from any other
        // thread get the suffix, so they never equal the expected entries, which carry none.
        m_entries << (QThread::currentThread() == QCoreApplication::instance()->thread()
                          ? entry
                          : entry + QStringLiteral(" off main"));
    }
    // Returns the entries and empties the log in one step, so each comparison sees only what
    // arrived after the previous take.
    QStringList take() { return std::exchange(m_entries, {}); }
    qsizetype size() const { return m_entries.size(); }

private:
    QStringList m_entries;
};

// Stands in for the window: each command only records its name. Q_INTERFACES lets qobject_cast
// find WindowCommands on this object.
class FakeDelegate : public QObject, public WindowCommands {
    Q_OBJECT
    Q_INTERFACES(nimbral::WindowCommands)
public:
    explicit FakeDelegate(ActionLog& log)
        : m_log(log) {}
    void toggleWindow() override { m_log.record(QStringLiteral("toggleWindow")); }
    void newText() override { m_log.record(QStringLiteral("newText")); }
    void toggleMini() override { m_log.record(QStringLiteral("toggleMini")); }

private:
    ActionLog& m_log;
};

struct KeyCase {
    // Passed unchanged as the argument of "xdotool key".
    const char* keys; // as xdotool names them
    // The log entries the press must produce, in order. Values come from the preferences
    // expectActions sets, so ctrl+alt+Down takes background opacity from 0.35 to 0.25.
    QStringList actions;
};

// The launch shortcuts as pressed on the keyboard, each from the default preferences.
const std::vector<KeyCase> launchKeys{
    {"ctrl+alt+n", {"toggleWindow"}},
    {"ctrl+alt+k", {"newText"}},
    {"ctrl+alt+h", {"toggleMini"}},
    {"ctrl+alt+g", {"windowOpacity 1", "backgroundOpacity 1"}},
    {"ctrl+alt+l", {"sidebarVisible 0"}},
    {"ctrl+alt+p", {"pinned 0"}},
    {"ctrl+alt+t", {"clickThrough 1"}},
    {"ctrl+alt+Up", {"windowOpacity 1"}},
    {"ctrl+alt+Down", {"backgroundOpacity 0.25"}},
};

// ASSERT_EQ in a void helper returns only from pressKeys on failure; the calling test goes on and
// fails later at its own comparisons.
void pressKeys(const char* keys) {
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)}), 0);
}

class X11HotKeys : public testing::Test {
protected:
    void SetUp() override {
        // The defaults file lives in the temporary folder, so each test starts from default
        // preferences and leaves no file behind.
        m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.json")));
        m_prefs = std::make_unique<Prefs>(*m_defaults);
        // Makes one slot per preference name. Each slot logs the name and the new value, so
        // booleans appear as 0 or 1, as in launchKeys.
        const auto log = [this](const char* name) {
            return [this, name](auto value) { m_log.record(QStringLiteral("%1 %2").arg(name).arg(value)); };
        };
        connect(m_prefs.get(), &Prefs::windowOpacityChanged, log("windowOpacity"));
        connect(m_prefs.get(), &Prefs::backgroundOpacityChanged, log("backgroundOpacity"));
        connect(m_prefs.get(), &Prefs::sidebarVisibleChanged, log("sidebarVisible"));
        connect(m_prefs.get(), &Prefs::pinnedChanged, log("pinned"));
        connect(m_prefs.get(), &Prefs::clickThroughChanged, log("clickThrough"));
        // HotKeyCenter builds its backend through this factory, handing it the callback that
        // reports a press.
        m_center = std::make_unique<HotKeyCenter>(
            [](HotKeyBackend::Pressed pressed) { return X11HotKeyBackend::create(std::move(pressed)); });
    }

    // prefs is also the context object, so each lambda is disconnected when prefs is destroyed.
    static void connect(Prefs* prefs, auto signal, auto slot) {
        QObject::connect(prefs, signal, prefs, slot);
    }

    // Presses the keys and waits until their actions are logged; an action that ran twice shows
    // up in the log of the next press.
    void expectActions(const KeyCase& key) {
        // Restores the starting values the expected entries are written against; the take() after
        // it drops whatever these setters logged.
        m_prefs->setWindowOpacity(0.96);
        m_prefs->setBackgroundOpacity(0.35);
        m_prefs->setSidebarVisible(true);
        m_prefs->setPinned(true);
        m_prefs->setClickThrough(false);
        m_log.take();
        pressKeys(key.keys);
        // On time-out the comparison below shows what did arrive.
        (void)QTest::qWaitFor([&] { return m_log.size() >= key.actions.size(); }, 5000);
        EXPECT_EQ(m_log.take(), key.actions) << key.keys;
    }

    // Members are destroyed in reverse order, so m_center goes first, before the delegate and log
    // its shortcuts call into, and the folder holding the defaults file goes last.
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<Prefs> m_prefs;
    ActionLog m_log;
    // Initialised from m_log, which must therefore be declared above it.
    FakeDelegate m_delegate{m_log};
    std::unique_ptr<HotKeyCenter> m_center;
};

// The connection Qt's xcb platform plugin opened; this exists only because main forces the xcb
// platform.
xcb_connection_t* qtConnection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

quint16 pointerModifiers() {
    xcb_connection_t* connection = qtConnection();
    // The pointer query on the root window returns a mask that also carries the current modifier
    // and lock bits.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    // A failed query counts as no modifiers set; the reply is released with free, as xcb replies
    // are.
    const quint16 mask = reply ? reply->mask : 0;
    std::free(reply);
    return mask;
}

quint16 numLockMask() {
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(qtConnection());
    // The backend works out which modifier bit Num Lock is mapped to from the server's key symbol
    // table.
    const quint16 mask = X11HotKeyBackend::numLockMask(qtConnection(), symbols);
    xcb_key_symbols_free(symbols);
    return mask;
}

TEST_F(X11HotKeys, launchShortcutsRunOnceOnTheMainThreadWhateverTheLocks) {
    const std::vector<quint32> ids = registerLaunchShortcuts(&m_delegate, *m_center, *m_prefs);
    // One id per launchKeys entry, numbered from 1 in the same order.
    EXPECT_EQ(ids, (std::vector<quint32>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (quint32 id : ids)
        EXPECT_EQ(m_center->registration(id), HotKeyCenter::Registration::registered) << id;

    for (const KeyCase& key : launchKeys)
        expectActions(key);

    // Num Lock, then both locks, then Caps Lock alone; the last toggle puts the server back.
    const quint16 numLock = numLockMask();
    // Zero would mean Num Lock sets no modifier bit, so the rounds below would not test it.
    ASSERT_NE(numLock, 0);
    // mask is the bit to watch after pressing key, and on is the state that bit must reach.
    struct LockToggle {
        const char* key;
        quint16 mask;
        bool on;
    };
    const std::vector<LockToggle> toggles{{"Num_Lock", numLock, true},
                                          {"Caps_Lock", XCB_MOD_MASK_LOCK, true},
                                          {"Num_Lock", numLock, false},
                                          {"Caps_Lock", XCB_MOD_MASK_LOCK, false}};
    for (const LockToggle& toggle : toggles) {
        pressKeys(toggle.key);
        // Waits until the server reports the new lock state, so the shortcuts below are pressed
        // under it.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return bool(pointerModifiers() & toggle.mask) == toggle.on; }, 5000))
            << toggle.key;
        // States after each toggle are Num Lock, both locks, Caps Lock, then neither. Only the
        // first three press the shortcuts again, since the unlocked state was covered by the first
        // round.
        if (pointerModifiers() & (numLock | XCB_MOD_MASK_LOCK))
            for (const KeyCase& key : launchKeys)
                expectActions(key);
    }

    // Nothing ran twice after the last press.
    expectActions(launchKeys.front());
}

TEST_F(X11HotKeys, aCombinationOwnedByAnotherClientLeavesTheOthersWorking) {
    // This same program started in its helper role. Reading "grabbed" first ensures the helper's
    // grabs exist before ours are attempted.
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-grab")});
    ASSERT_TRUE(other.waitForReadyRead(5000));
    ASSERT_EQ(other.readLine().trimmed(), "grabbed");

    const std::vector<quint32> ids = registerLaunchShortcuts(&m_delegate, *m_center, *m_prefs);
    // ids[0] is Ctrl+Alt+N, the first entry of launchKeys, which the helper holds.
    EXPECT_EQ(m_center->registration(ids[0]), HotKeyCenter::Registration::failed);
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_EQ(m_center->registration(ids[i]), HotKeyCenter::Registration::registered) << ids[i];
    // Starts at 1 to skip the combination the helper owns.
    for (size_t i = 1; i < launchKeys.size(); ++i)
        expectActions(launchKeys[i]);

    // The owner gets the combination; the next shortcut shows that ours never ran.
    pressKeys("ctrl+alt+n");
    ASSERT_TRUE(other.waitForReadyRead(5000));
    // The helper prints this line only when it receives the key press itself.
    EXPECT_EQ(other.readLine().trimmed(), "pressed");
    expectActions(launchKeys[1]);

    // Closing the helper's standard input is what ends its poll loop, so waitForFinished sees it
    // exit.
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(5000));
}

// The other client: grabs Ctrl+Alt+N in every lock state on its own connection, says so, reports
// each press, and ends when its standard input closes.
int holdGrab() {
    // A null display name makes xcb use the DISPLAY environment variable, the same server the test
    // runs on.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    const quint16 numLock = X11HotKeyBackend::numLockMask(connection, symbols);
    // For a lowercase letter the keysym equals its character code. The returned list ends with
    // XCB_NO_SYMBOL; only the first keycode is grabbed, and the caller frees the list.
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 'n');
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Control plus Mod1, the modifiers the test presses as ctrl+alt+n.
    const quint16 modifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    // A key grab matches the modifier state exactly, so each combination of Caps Lock and Num Lock
    // needs its own grab.
    for (int locks : {0, int(XCB_MOD_MASK_LOCK), int(numLock), XCB_MOD_MASK_LOCK | numLock}) {
        const auto cookie = xcb_grab_key_checked(connection, 1, root, modifiers | locks, codes[0],
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // A checked request reports a refused grab here, and the helper exits with status 1. The
        // parent then never reads "grabbed" and fails its assertion.
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            std::free(error);
            return 1;
        }
    }
    std::free(codes);
    // The parent blocks on this line before registering its own shortcuts; the flush is needed
    // because stdout is a pipe.
    std::puts("grabbed");
    std::fflush(stdout);
    // Watches the X socket and standard input together, with no time-out.
    pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    while (poll(fds, 2, -1) > 0) {
        // Drains every event xcb already holds, not just one, before waiting again.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The top bit marks events sent with SendEvent; masking it keeps those counted as key
            // presses too.
            if ((event->response_type & ~0x80) == XCB_KEY_PRESS) {
                std::puts("pressed");
                std::fflush(stdout);
            }
            std::free(event);
        }
        char byte;
        // read returns 0 once the parent closes the pipe, which ends the loop. POLLHUP is checked
        // because a closed pipe can report hang-up without POLLIN.
        if ((fds[1].revents & (POLLIN | POLLHUP)) && read(STDIN_FILENO, &byte, 1) <= 0) break;
    }
    xcb_key_symbols_free(symbols);
    xcb_disconnect(connection);
    return 0;
}

} // namespace

// A main of its own: the hot keys need the xcb platform on the X server that xvfb-run starts, and
// the same program serves as the other client.
int main(int argc, char** argv) {
    // Checked before any Qt setup, so the helper runs on its own xcb connection only.
    if (argc > 1 && qstrcmp(argv[1], "--hold-grab") == 0) return holdGrab();
    test::TempHome::instance();
    // Set before QGuiApplication reads it, so Qt uses xcb whatever the session default is.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "X11HotKeysTest.moc"
