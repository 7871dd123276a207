// Typing through a real X server: xdotool clicks and types with XTest, so the keys reach the note
// the way a person's do, and the picture on the screen shows what the person sees.
#include "app/AlertDialog.h"
#include "editor/DocumentEditor.h"
#include "editor/EditorContainer.h"
#include "editor/NimbralTextView.h"
#include "editor/NoteEditor.h"
#include "speech/FakeSpeech.h"
#include "speech/SpeechCenter.h"
#include "store/StoreFixture.h"
#include "support/Wait.h"
#include "views/EditorToolbar.h"
#include "views/RootView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace nimbral;

namespace {

class TypingX11Test : public test::StoreFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
        StoreFixture::SetUp();
        root = std::make_unique<RootView>(*store, settings.prefs, speech,
                                          [](const Alert& alert) { return AlertDialog::present(alert); });
        root->setWindowFlag(Qt::FramelessWindowHint);
        root->setGeometry(40, 40, 920, 620);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }

    // Runs xdotool with `args` and lets the program take the events until it is done.
    void xdotool(const QStringList& args) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), args);
        ASSERT_TRUE(tool.waitForStarted());
        ASSERT_TRUE(test::waitUntil([&] { return tool.state() == QProcess::NotRunning; }, 60000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }

    void click(QWidget* widget) {
        const QPoint at = widget->mapToGlobal(widget->rect().center());
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }

    QToolButton* buttonWithTip(const QString& tip) const {
        for (QToolButton* button : root->toolbar()->findChildren<QToolButton*>())
            if (button->toolTip() == tip) return button;
        return nullptr;
    }

    test::TestSettings settings;
    SpeechCenter speech{std::make_unique<test::FakeSynthesizer>(), std::make_unique<test::FakeRecognizer>()};
    std::unique_ptr<RootView> root;
};

// A person starts a note and writes on past the window's bottom edge: the last line typed is in
// sight, on the screen, with the caret on it.
TEST_F(TypingX11Test, writingPastTheBottomEdgeKeepsTheCaretsLineInSight) {
    QToolButton* newNote = buttonWithTip(QStringLiteral("New note (Ctrl+N, or Ctrl+Alt+K from any app)"));
    ASSERT_TRUE(newNote);
    click(newNote);
    ASSERT_TRUE(test::waitUntil([&] {
        const auto* view = qobject_cast<NimbralTextView*>(QApplication::focusWidget());
        return view && root->editor()->noteEditor() && root->editor()->noteEditor()->isAncestorOf(view);
    }));

    constexpr int lines = 45;
    QStringList typed;
    for (int i = 1; i <= lines; ++i)
        typed.append(QStringLiteral("Line %1 of the letter").arg(i));
    // Return between the lines, as a keyboard sends it: xdotool types a line feed in text as the
    // Linefeed key, which no keyboard has.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QStringList keys{"type", "--delay", "8", typed[i]};
        if (i > 0) keys = QStringList{"key", "Return"} + keys;
        xdotool(keys);
    }

    auto* view = qobject_cast<NimbralTextView*>(QApplication::focusWidget());
    ASSERT_TRUE(view);
    ASSERT_TRUE(test::waitUntil([&] { return view->toPlainText() == typed.join(u'\n'); }, 30000))
        << view->toPlainText().right(200).toStdString();
    DocumentEditor* document = root->editor()->noteEditor()->document();
    ASSERT_TRUE(document);
    QWidget* viewport = document->viewport();
    const auto caretOnScreen = [&] {
        const QRect caret = view->cursorRect();
        return QRect(view->viewport()->mapToGlobal(caret.topLeft()), caret.size());
    };
    const auto viewportOnScreen = [&] { return QRect(viewport->mapToGlobal(QPoint()), viewport->size()); };
    ASSERT_TRUE(test::waitUntil([&] { return viewportOnScreen().contains(caretOnScreen()); }))
        << "caret at " << caretOnScreen().y() << ", the note shows " << viewportOnScreen().top() << " to "
        << viewportOnScreen().bottom();

    // The screen shows the last line: its band holds the drawn letters, not an empty background.
    const QRect area = viewportOnScreen();
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                            .toImage();
    ASSERT_TRUE(shot.save(QStringLiteral(NIMBRAL_SCREENSHOTS "/typing-past-the-bottom-edge.png")));
    const QRect line = caretOnScreen().translated(-area.topLeft());
    QSet<QRgb> colors;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = 0; x < std::min(shot.width(), 260); ++x)
            colors.insert(shot.pixel(x, y));
    EXPECT_GT(colors.size(), 4) << "the caret's line is blank on the screen";
}

} // namespace
