/*
 * Checks that menu items and their keys reach the focused text view. Each Format item must leave
 * its undo name and styling, paste with formatting must keep HTML bold, and paired undo steps must
 * travel together. Find and Find Next must move the selection, and the colour and font dialogs
 * must restyle only the selection. The fixture launches a window around one text view; each test
 * opens styled text with a selection, triggers the delegate's action and reads back the view's
 * styled text.
 */
#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "app/MenuCommand.h"
#include "editor/EditorBridge.h"
#include "editor/FindBar.h"
#include "editor/NimbralTextView.h"
#include "support/FormattingText.h"
#include "support/TestSettings.h"
#include "support/Wait.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace nimbral;
using C = MenuCommand;
using nimbral::test::waitUntil;

namespace {

double bodySize() {
    return NimbralTextView::fontSize();
}

StyledText body(const QString& text, std::optional<ParagraphStyle> style = std::nullopt) {
    return test::bodyText(text, bodySize(), style);
}

// The application's window holding one text view, focused; menu items are triggered as the menu
// bar does.
class FormatMenu : public testing::Test {
protected:
    void SetUp() override {
        // The bridge gets the test preferences before the delegate is made from the same settings.
        EditorBridge::shared().setPrefs(settings.prefs);
        delegate = std::make_unique<AppDelegate>(settings.defaults, settings.prefs);
        auto* content = new QWidget;
        view = test::formattingTextView(content);
        view->setGeometry(0, 0, 600, 400);
        // The content goes in before launch. Waiting for the window to become active lets setFocus
        // and simulated keys reach the view.
        delegate->setContent(content);
        delegate->launch({}, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&delegate->window()));
    }
    void TearDown() override {
        // The delegate is destroyed first, then queued events are processed, so nothing of this
        // window is left for the next test.
        delegate.reset();
        QCoreApplication::processEvents();
    }

    void open(const StyledText& text, TextRange selection) {
        view->setStyledText(text);
        // The typing attributes come from the first character, so text a command inserts is styled
        // like the body.
        view->setTypingAttributes(text.attributesAt(0));
        view->setFocus();
        // Menu commands act on the bridge's text view, so the test stops here unless focusing made
        // this view that one.
        ASSERT_EQ(EditorBridge::shared().textView(), view.data());
        view->setSelectedRange(selection);
    }
    void trigger(C command) {
        QAction* item = delegate->action(command);
        ASSERT_TRUE(item);
        item->trigger();
    }
    Attributes at(int position) const { return view->styledText().attributesAt(position); }
    QString text() const { return view->styledText().string(); }
    template <class Dialog> Dialog* dialog() const {
        // Polls until a dialog of this type under the window is visible; callers assert that the
        // result is not null.
        Dialog* found = nullptr;
        waitUntil([&] { return (found = delegate->window().findChild<Dialog*>()) && found->isVisible(); });
        return found;
    }

    test::TestSettings settings;
    std::unique_ptr<AppDelegate> delegate;
    // A QPointer turns null if the view is deleted with its window, instead of dangling.
    QPointer<NimbralTextView> view;
};

// One row of the table: the command, the text and selection it starts from, the undo name it must
// leave, and a check of the resulting text.
struct MenuCase {
    C command;
    StyledText text;
    TextRange selection;
    const char* undoName;
    std::function<void(const StyledText&)> check;
};

const QString hello = QStringLiteral("hello world");

TEST_F(FormatMenu, formatItemsRunTheirCommandOnTheFocusedTextView) {
    // Bigger and Smaller move the body size by 2 points either way. More Space takes line spacing
    // from none to 2, and Less Space from 4 down to 2. Indent with the caret at 2 puts the tab at
    // the line's start, not at the caret.
    const std::vector<MenuCase> cases = {
        {C::fmtBold,
         body(hello),
         {0, 5},
         "Bold",
         [](const StyledText& t) {
             // Only the selected "hello" (0 to 5) turns bold; position 6, the "w" of "world",
             // keeps the body weight.
             EXPECT_TRUE(t.fontAt(0)->isBold());
             EXPECT_FALSE(t.fontAt(6)->isBold());
         }},
        {C::fmtItalic,
         body(hello),
         {0, 5},
         "Italic",
         [](const StyledText& t) { EXPECT_TRUE(t.fontAt(0)->italic); }},
        {C::fmtUnderline,
         body(hello),
         {0, 5},
         "Underline",
         [](const StyledText& t) { EXPECT_EQ(t.attributesAt(0).underline, 1); }},
        {C::fmtStrike,
         body(hello),
         {0, 5},
         "Strikethrough",
         [](const StyledText& t) { EXPECT_EQ(t.attributesAt(0).strikethrough, 1); }},
        {C::fmtBigger,
         body(hello),
         {0, 5},
         "Bigger",
         [](const StyledText& t) { EXPECT_EQ(t.fontAt(0)->size, bodySize() + 2); }},
        {C::fmtSmaller,
         body(hello),
         {0, 5},
         "Smaller",
         [](const StyledText& t) { EXPECT_EQ(t.fontAt(0)->size, bodySize() - 2); }},
        {C::fmtMoreSpace,
         body(hello),
         {0, 0},
         "Line Spacing",
         [](const StyledText& t) { EXPECT_EQ(t.attributesAt(0).paragraphStyle->lineSpacing, 2); }},
        {C::fmtLessSpace,
         body(hello, test::lineSpacing(4)),
         {0, 0},
         "Line Spacing",
         [](const StyledText& t) { EXPECT_EQ(t.attributesAt(0).paragraphStyle->lineSpacing, 2); }},
        {C::fmtIndent,
         body(hello),
         {2, 0},
         "Indent",
         [](const StyledText& t) { EXPECT_EQ(t.string(), u'\t' + hello); }},
        {C::fmtOutdent,
         body(u'\t' + hello),
         {2, 0},
         "Outdent",
         [](const StyledText& t) { EXPECT_EQ(t.string(), hello); }},
        {C::fmtBullets,
         body(QStringLiteral("milk")),
         {0, 0},
         "Bulleted List",
         [](const StyledText& t) { EXPECT_EQ(t.string(), QStringLiteral("• milk")); }},
        {C::fmtNumbers,
         body(QStringLiteral("milk")),
         {0, 0},
         "Numbered List",
         [](const StyledText& t) { EXPECT_EQ(t.string(), QStringLiteral("1. milk")); }},
        {C::fmtChecks,
         body(QStringLiteral("milk")),
         {0, 0},
         "Checkbox List",
         [](const StyledText& t) { EXPECT_EQ(t.string(), QStringLiteral("☐ milk")); }},
        {C::fmtAuto,
         body(QStringLiteral("Groceries\n- milk")),
         {0, 0},
         "Auto Format",
         [](const StyledText& t) { EXPECT_TRUE(t.string().endsWith(QStringLiteral("• milk"))); }},
    };
    // Each case reopens its own text and selection, so no case sees what the one before left.
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.undoName);
        open(c.text, c.selection);
        trigger(c.command);
        // The undo action's name shows which command last changed the view.
        EXPECT_EQ(view->undoActionName(), QString::fromUtf8(c.undoName));
        c.check(view->styledText());
    }
}

// An Edit item and its keys run one command: the focused text view's own.
struct EditWay {
    const char* name;
    bool byKeys;
};
// Every Edit test runs once through the menu action and once through its key sequence.
const EditWay editWays[] = {{"menu item", false}, {"keys", true}};

TEST_F(FormatMenu, pasteWithFormattingKeepsTheStylesByMenuAndByKeys) {
    for (const EditWay& way : editWays) {
        SCOPED_TRACE(way.name);
        // The clipboard takes ownership of the new mime data; the HTML carries the bold that the
        // plain text lacks.
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<b>Bold</b> words"));
        data->setText(QStringLiteral("Bold words"));
        QGuiApplication::clipboard()->setMimeData(data);
        open(body(QString()), {0, 0});
        if (way.byKeys)
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+Alt+V")));
        else
            trigger(C::pasteWithFormatting);
        // Only the first word, from the HTML's bold tag, comes out bold; position 6 lies in
        // "words".
        EXPECT_EQ(text(), QStringLiteral("Bold words"));
        ASSERT_TRUE(at(0).font);
        EXPECT_TRUE(at(0).font->isBold());
        ASSERT_TRUE(at(6).font);
        EXPECT_FALSE(at(6).font->isBold());
    }
}

// A step that only finishes the one before it (restyling after typing) goes with it on Undo and
// Redo, from the menu as from the keys.
TEST_F(FormatMenu, undoAndRedoTakePairedStepsTogetherByMenuAndByKeys) {
    for (const EditWay& way : editWays) {
        SCOPED_TRACE(way.name);
        open(body(QStringLiteral("hello")), {5, 0});
        view->apply({{5, 0}, body(QStringLiteral(" world")), {11, 0}, QStringLiteral("Typing")});
        view->apply({{11, 0}, body(QStringLiteral("!")), {12, 0}, QStringLiteral("Typing")});
        // Marking the "!" step as a follow-up ties it to the " world" step before it.
        view->markLastStepAsFollowUp();
        const auto run = [&](C command, const char* keys) {
            if (way.byKeys)
                QTest::keySequence(QApplication::focusWidget(), QKeySequence(QString::fromLatin1(keys)));
            else
                trigger(command);
        };
        run(C::undo, "Ctrl+Z");
        // One Undo goes from "hello world!" back to "hello", and one Redo brings both steps back.
        EXPECT_EQ(text(), QStringLiteral("hello"));
        run(C::redo, "Ctrl+Shift+Z");
        EXPECT_EQ(text(), QStringLiteral("hello world!"));
    }
}

TEST_F(FormatMenu, findOpensTheFindBarAndFindNextMovesToTheNextMatch) {
    open(body(QStringLiteral("one two one two")), {0, 0});
    trigger(C::find);
    auto* bar = view->findChild<FindBar*>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), bar->field());
    QTest::keyClicks(bar->field(), QStringLiteral("two"));
    // Typing selects the first match as it goes: "two" at 4, length 3.
    EXPECT_EQ(view->selectedRange(), (TextRange{4, 3}));
    trigger(C::findNext);
    EXPECT_EQ(view->selectedRange(), (TextRange{12, 3}));
    trigger(C::findNext);
    // No match lies after the one at 12, so Find Next returns to 4.
    EXPECT_EQ(view->selectedRange(), (TextRange{4, 3})) << "the search wraps around";
}

TEST_F(FormatMenu, findNextBeforeAnySearchOpensTheFindBar) {
    open(body(hello), {0, 0});
    trigger(C::findNext);
    auto* bar = view->findChild<FindBar*>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    // With no search string yet, the bar opens and the selection stays at the caret.
    EXPECT_EQ(view->selectedRange(), (TextRange{0, 0}));
}

TEST_F(FormatMenu, theColourDialogColoursTheSelection) {
    // The selection from 6 with length 5 is "world"; "hello" must keep its colour.
    open(body(hello), {6, 5});
    trigger(C::showColors);
    auto* colors = dialog<QColorDialog>();
    ASSERT_TRUE(colors);
    trigger(C::showColors);
    // Triggering again while the dialog is open must not make a second one.
    EXPECT_EQ(delegate->window().findChildren<QColorDialog*>().size(), 1) << "one dialog at a time";
    colors->setCurrentColor(QColor(0, 128, 255));
    colors->accept();
    EXPECT_EQ(at(6).foregroundColor, Color::fromQColor(QColor(0, 128, 255)));
    EXPECT_NE(at(0).foregroundColor, Color::fromQColor(QColor(0, 128, 255)));
    EXPECT_EQ(view->undoActionName(), QStringLiteral("Text Color"));
}

TEST_F(FormatMenu, theFontDialogStartsFromTheTypingFontAndSetsTheSelectionsFont) {
    open(body(hello), {0, 5});
    trigger(C::showFonts);
    auto* fonts = dialog<QFontDialog>();
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->currentFont().pointSizeF(), bodySize());
    QFont chosen = fonts->currentFont();
    chosen.setPointSize(24);
    chosen.setItalic(true);
    fonts->setCurrentFont(chosen);
    fonts->accept();
    ASSERT_TRUE(at(0).font);
    // The 24-point italic applies to "hello" only; position 6 keeps the body size.
    EXPECT_EQ(at(0).font->size, 24);
    EXPECT_TRUE(at(0).font->italic);
    EXPECT_EQ(at(6).font->size, bodySize());
    EXPECT_EQ(view->undoActionName(), QStringLiteral("Font"));
}

} // namespace
