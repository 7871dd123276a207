// The window modes as the X server sees them: window manager hints read back with xprop, positions
// with xwininfo, and clicks sent with xdotool.
#include "NimbralProcess.h"
#include "app/AppDelegate.h"
#include "app/BubbleView.h"
#include "app/MainWindow.h"
#include "support/TempHome.h"
#include "support/TestSettings.h"
#include "support/Wait.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace nimbral;
using nimbral::test::waitUntil;

namespace {

// Waits up to 10 seconds and returns only standard output, which is empty when the tool could not
// run.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints one property of the window as xprop reports it.
QString property(WId window, const char* name) {
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), QString::number(window), QString::fromLatin1(name)});
}

// Where the server has the window's top-left corner.
QPoint onScreen(WId window) {
    // When a field is missing from the output, the empty capture reads as 0, so the result is (0,
    // 0).
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    const auto x = QRegularExpression(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")).match(info);
    const auto y = QRegularExpression(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")).match(info);
    return {x.captured(1).toInt(), y.captured(1).toInt()};
}

// Each test gets new settings and a new delegate, but launches the delegate itself, so preferences
// can be set before the window is made.
class ShellOnX11 : public testing::Test {
protected:
    test::TestSettings settings;
    std::unique_ptr<AppDelegate> delegate = std::make_unique<AppDelegate>(settings.defaults, settings.prefs);
};

} // namespace

TEST_F(ShellOnX11, pinnedPutsTheWindowOnTopAndOnEveryDesktop) {
    settings.prefs.setPinned(false);
    delegate->launch({}, false);
    MainWindow& window = delegate->window();
    // Going on, off and on again checks that each hint is both added and removed.
    for (const bool pinned : {true, false, true}) {
        SCOPED_TRACE(pinned);
        settings.prefs.setPinned(pinned);
        // The hints are read only once the window is mapped and exposed.
        ASSERT_TRUE(waitUntil([&] { return window.windowHandle()->isExposed(); }));
        const auto states = [&] { return property(window.windowHandle()->winId(), "_NET_WM_STATE"); };
        // The window manager updates the state on its own time, so the ABOVE hint is polled;
        // STICKY is checked once after it.
        EXPECT_TRUE(waitUntil([&] {
            return states().contains(QStringLiteral("_NET_WM_STATE_ABOVE")) == pinned;
        })) << states().toStdString();
        EXPECT_EQ(states().contains(QStringLiteral("_NET_WM_STATE_STICKY")), pinned)
            << states().toStdString();
        // In the EWMH standard, a desktop of 4294967295 (0xFFFFFFFF) means every desktop.
        EXPECT_EQ(property(window.windowHandle()->winId(), "_NET_WM_DESKTOP")
                      .contains(QStringLiteral("4294967295")),
                  pinned);
    }
}

TEST_F(ShellOnX11, clickThroughLetsInputPassAndShowsThePillAtTheTopCentre) {
    delegate->launch({}, false);
    settings.prefs.setClickThrough(true);
    MainWindow& window = delegate->window();
    // The escape panel exists only while click-through is on, so the wait covers both the window
    // and the panel.
    ASSERT_TRUE(waitUntil([&] { return window.isVisible() && delegate->escapePanel(); }));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowTransparentForInput);
    QWidget* panel = delegate->escapePanel();
    EXPECT_TRUE(waitUntil([&] { return panel->windowHandle() && panel->windowHandle()->isExposed(); }));
    // Centred on the window's frame to within one pixel, which allows for rounding.
    EXPECT_LE(std::abs(panel->geometry().center().x() - window.frameGeometry().center().x()), 1);
    EXPECT_EQ(panel->y(), window.frameGeometry().top() + 6);

    // The panel's click slot is called by name through the meta-object system, not through a real
    // mouse click.
    QMetaObject::invokeMethod(panel, "click");
    // Clicking turns the preference off, and the panel then goes away and input reaches the window
    // again.
    EXPECT_FALSE(settings.prefs.clickThrough());
    EXPECT_TRUE(waitUntil([&] { return !delegate->escapePanel(); }));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowTransparentForInput);
}

TEST_F(ShellOnX11, theBubbleOpensAtItsSavedOrigin) {
    // The saved origin is written before launch, in the "{x, y}" text form the delegate reads.
    settings.defaults.set(QStringLiteral("bubbleOrigin"), QStringLiteral("{200, 150}"));
    delegate->launch({}, false);
    delegate->enterMini();
    BubbleView* bubble = delegate->bubble();
    ASSERT_TRUE(waitUntil([&] { return bubble->windowHandle() && bubble->windowHandle()->isExposed(); }));
    // The server may move the window after it is shown, so the position is polled; on failure the
    // last seen corner is printed.
    EXPECT_TRUE(waitUntil([&] { return onScreen(bubble->windowHandle()->winId()) == QPoint(200, 150); }))
        << onScreen(bubble->windowHandle()->winId()).x() << ","
        << onScreen(bubble->windowHandle()->winId()).y();
    EXPECT_TRUE(property(bubble->windowHandle()->winId(), "_NET_WM_STATE")
                    .contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
}

// The red button of the running program hides its window; the program goes on.
TEST(ShellProcessOnX11, theCloseButtonHidesTheWindowAndTheProgramLives) {
    // Runs the program as a separate process on the xcb platform, so the close button is clicked
    // in a real window by xdotool.
    test::NimbralProcess nimbral;
    nimbral.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ASSERT_TRUE(nimbral.start());
    // Lists the ids of visible windows titled exactly "Nimbral", one per line; the result is empty
    // when none is shown.
    const auto visibleWindow = [] {
        return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Nimbral$")})
            .trimmed();
    };
    ASSERT_TRUE(waitUntil([&] { return !visibleWindow().isEmpty(); }, 10000));
    // The id is a decimal number; the first window found gives the corner the click is measured
    // from.
    const QPoint corner = onScreen(visibleWindow().split(u'\n').first().toULongLong());
    // The close button's centre: the leading space starts at the window's edge, and the row of
    // buttons puts its first 14-point button 12 points in, centred in the 52-point header.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(corner.x() + 19), QString::number(corner.y() + 26),
         QStringLiteral("click"), QStringLiteral("1")});
    // The window goes, but the process must still be running.
    EXPECT_TRUE(waitUntil([&] { return visibleWindow().isEmpty(); }, 10000));
    EXPECT_EQ(nimbral.process().state(), QProcess::Running);
    // A second start with no arguments must exit with code 0, and the hidden window then shows
    // again.
    EXPECT_EQ(nimbral.runAgain({}), 0);
    EXPECT_TRUE(waitUntil([&] { return !visibleWindow().isEmpty(); }, 10000));
}

int main(int argc, char** argv) {
    // The temporary home is set up before the application object exists.
    nimbral::test::TempHome::instance();
    // Points the system bus at a socket path that does not exist.
    qputenv("NIMBRAL_SYSTEM_BUS", "unix:path=/nonexistent");
    // xcb is forced because every check here reads the X server.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
