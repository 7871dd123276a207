/*
 * Shows a ClickThroughPill against a desktop whose highlight (pure green) differs from the accent,
 * so the test can tell which of the two was used to paint. It then checks the symbol, label,
 * tooltip and accessible name, and that the capsule is painted in the accent at 0.85 opacity. When
 * the accent changes, the painting follows it. Hovering switches to the click prompt at full
 * opacity, and a click emits clicked once.
 */
#include "views/ClickThroughPill.h"

#include "support/TestSettings.h"
#include "support/Wait.h"
#include "viewstyle/Symbols.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

class ClickThroughPillTest : public testing::Test {
protected:
    void SetUp() override {
        Symbols::useDarkIcons(false);
        // The application palette is global, so it is saved here and restored in TearDown, so that
        // later tests do not see the green highlight.
        desktopBefore = QApplication::palette();
        // A desktop highlight unlike any accent, so a pill painted with it shows.
        QPalette desktop = QApplication::palette();
        desktop.setColor(QPalette::Highlight, QColor(0, 255, 0));
        QApplication::setPalette(desktop);
        settings.prefs.setAccentIndex(4); // red
        pill = std::make_unique<ClickThroughPill>(settings.prefs);
        // With a translucent background the grabbed image keeps the capsule's alpha, which
        // expectColour compares.
        pill->setAttribute(Qt::WA_TranslucentBackground);
        pill->setFixedSize(230, 30);
        // Away from the pointer, which a pill shown under it would take as pointing at it.
        pill->move(QCursor::pos() + QPoint(300, 300));
        pill->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pill.get()));
    }

    void TearDown() override { QApplication::setPalette(desktopBefore); }

    // The capsule's colour just inside its top edge, above the label.
    QColor painted() const {
        // The pill is 30 pixels high, so the sample point is y = 15 - 10 = 5, at the centre's x.
        return pill->grab().toImage().pixelColor(pill->rect().center().x(), pill->rect().center().y() - 10);
    }

    // A tolerance of 3 per channel and 0.02 in alpha allows for rounding in painting and blending.
    static void expectColour(const QColor& seen, const QColor& wanted, double alpha) {
        EXPECT_NEAR(seen.red(), wanted.red(), 3) << seen.name().toStdString();
        EXPECT_NEAR(seen.green(), wanted.green(), 3) << seen.name().toStdString();
        EXPECT_NEAR(seen.blue(), wanted.blue(), 3) << seen.name().toStdString();
        EXPECT_NEAR(seen.alphaF(), alpha, 0.02);
    }

    QPalette desktopBefore;
    test::TestSettings settings;
    std::unique_ptr<ClickThroughPill> pill;
};

TEST_F(ClickThroughPillTest, wearsTheAccentTheSymbolAndTellsWhatAClickDoes) {
    EXPECT_FALSE(pill->icon().isNull()) << "no click-through symbol";
    const QImage symbol = pill->icon().pixmap(14).toImage();
    int drawn = 0;
    // Counts nearly opaque pixels in the 14-pixel symbol. More of them than one row's width means
    // the symbol is more than a stray line.
    for (int y = 0; y < symbol.height(); ++y)
        for (int x = 0; x < symbol.width(); ++x)
            drawn += symbol.pixelColor(x, y).alpha() > 200;
    EXPECT_GT(drawn, symbol.width()) << "the symbol is drawn";
    EXPECT_EQ(pill->text(), "Click-through on");
    EXPECT_EQ(pill->toolTip(), "Turn off click-through (Ctrl+Alt+T)");
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(pill.get())->text(QAccessible::Name).isEmpty());
    expectColour(painted(), settings.prefs.accent(), 0.85);

    // Changing the accent in the preferences must repaint the pill that is already shown, with no
    // new show.
    settings.prefs.setAccentIndex(1); // blue
    expectColour(painted(), settings.prefs.accent(), 0.85);

    QTest::mouseMove(pill.get(), pill->rect().center());
    // The label changes on hover only after the pointer event has been handled, so the test waits
    // for it.
    ASSERT_TRUE(test::waitUntil([&] { return pill->text() == "Click to turn off click-through"; }));
    expectColour(painted(), settings.prefs.accent(), 1.0);

    QSignalSpy clicked(pill.get(), &QPushButton::clicked);
    QTest::mouseClick(pill.get(), Qt::LeftButton, {}, pill->rect().center());
    EXPECT_EQ(clicked.size(), 1);
}

} // namespace
} // namespace nimbral
