/*
 * Checks FormatPanel, which pops up under an anchor button and acts on the text view that the
 * shared EditorBridge holds. Each test runs in a host window with the anchor and a formatting text
 * view. open() loads the text, focuses the view so that the bridge takes it, sets the selection
 * and pops up the panel. Controls are found by accessible name. The parameterized cases click one
 * control each and check the undo name, the change to the text, that the view gets the keyboard
 * back and that the panel stays open. The remaining tests cover typing attributes, focus, a
 * missing view, names, tooltips, the panel's look and the toolbar button.
 */
#include "views/FormatPanel.h"

#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"
#include "speech/FakeSpeech.h"
#include "speech/SpeechCenter.h"
#include "store/StoreFixture.h"
#include "support/FormattingText.h"
#include "support/Wait.h"
#include "text/RichTextEditor.h"
#include "views/RootView.h"
#include "views/TextColorSection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace nimbral;
using nimbral::test::waitUntil;

namespace {

// The divider the panel is expected to insert: 20 box-drawing characters (U+2500).
const QString rule = QString(20, QChar(0x2500));

// The body size of fresh preferences, as every test here has; the cases are made before any test
// hands preferences to the editors.
double bodySize() {
    // A static local, built on the first call and reused afterwards, so every case and check sees
    // the same size.
    static const test::TestSettings fresh;
    return fresh.prefs.fontSize();
}

StyledText body(const QString& text, std::optional<ParagraphStyle> style = std::nullopt) {
    return test::bodyText(text, bodySize(), style);
}

// The whole text gets the bold system font at the body size, for the case that clears formatting.
StyledText bold(const QString& text) {
    StyledText styled = body(text);
    styled.addAttribute(AttributeKey::font, FontDescription::system(bodySize()).withBold(),
                        {0, styled.length()});
    return styled;
}

// A window with a text view and a button the panel pops up under, the panel open over it.
class FormatPanelTest : public testing::Test {
protected:
    void SetUp() override {
        // The bridge is the process-wide instance, so each test points it at its own fresh
        // preferences.
        bridge.setPrefs(settings.prefs);
        host = std::make_unique<QWidget>();
        host->resize(500, 300);
        // The anchor and the view have the host as their parent, so resetting host in TearDown
        // deletes them.
        anchor = new QPushButton(QStringLiteral("Format"), host.get());
        view = test::formattingTextView(host.get());
        view->setGeometry(0, 40, 500, 260);
    }
    // The panel is a window of its own, so it is closed before the host goes. The later events
    // then run before the next test starts.
    void TearDown() override {
        if (panel) panel->close();
        host.reset();
        QCoreApplication::processEvents();
    }

    void open(const StyledText& text, TextRange selection) {
        view->setStyledText(text);
        // Typing attributes come from the first character, or from the defaults at the body size
        // when the text is empty.
        view->setTypingAttributes(text.isEmpty() ? RichTextEditor::defaultAttributes(bodySize())
                                                 : text.attributesAt(0));
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        // Focusing the view is what hands it to the bridge, which the next assertion checks before
        // the panel is opened.
        view->setFocus();
        ASSERT_EQ(bridge.textView(), view.data());
        view->setSelectedRange(selection);
        // The panel is held in a QPointer that becomes null once the panel is deleted, which the
        // Escape test waits for.
        panel = FormatPanel::popUp(bridge, anchor);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    }

    // Returns the first button in the panel with this accessible name, or nullptr, which makes
    // click fail with the name.
    QAbstractButton* control(const QString& name) const {
        for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
            if (button->accessibleName() == name) return button;
        return nullptr;
    }

    void click(const QString& name) {
        QAbstractButton* button = control(name);
        ASSERT_TRUE(button) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    Attributes at(int position) const { return view->styledText().attributesAt(position); }
    QString text() const { return view->styledText().string(); }

    EditorBridge& bridge = EditorBridge::shared();
    test::TestSettings settings;
    std::unique_ptr<QWidget> host;
    QPushButton* anchor = nullptr;
    QPointer<NimbralTextView> view;
    QPointer<FormatPanel> panel;
};

// One parameterized case: the control to click, the starting text and selection, the undo name
// expected afterwards and a check of the result.
struct ControlCase {
    const char* control;
    StyledText text;
    TextRange selection;
    const char* undoName;
    std::function<void(const NimbralTextView&)> check;
};

class PanelControls : public FormatPanelTest, public testing::WithParamInterface<ControlCase> {};

// Each control changes the text of the view it acts on as one named undo step, and the keyboard is
// back in that view after the click.
TEST_P(PanelControls, changeTheTextAsOneNamedStepAndGiveTheKeyboardBack) {
    const ControlCase& c = GetParam();
    open(c.text, c.selection);
    click(QString::fromUtf8(c.control));
    EXPECT_EQ(view->undoActionName(), QString::fromUtf8(c.undoName));
    c.check(*view);
    EXPECT_EQ(QApplication::focusWidget(), view.data());
    // The panel must still be shown after any control, so several changes can be made in one
    // opening.
    EXPECT_TRUE(panel && panel->isVisible()) << "no control closes the panel";
}

// Eleven characters: "hello" at 0 to 4, a space at 5, "world" at 6 to 10.
const QString hello = QStringLiteral("hello world");

INSTANTIATE_TEST_SUITE_P(
    FormatPanel, PanelControls,
    testing::Values(
        ControlCase{"Bold",
                    body(hello),
                    {0, 5},
                    "Bold",
                    [](const NimbralTextView& v) {
                        EXPECT_TRUE(v.styledText().attributesAt(0).font->isBold());
                        // Selection {0, 5} covers "hello", so the "w" at 6 keeps the regular
                        // weight.
                        EXPECT_FALSE(v.styledText().attributesAt(6).font->isBold());
                    }},
        ControlCase{
            "Italic",
            body(hello),
            {0, 5},
            "Italic",
            [](const NimbralTextView& v) { EXPECT_TRUE(v.styledText().attributesAt(4).font->isItalic()); }},
        ControlCase{"Underline",
                    body(hello),
                    {0, 5},
                    "Underline",
                    [](const NimbralTextView& v) { EXPECT_EQ(v.styledText().attributesAt(0).underline, 1); }},
        ControlCase{
            "Strikethrough",
            body(hello),
            {0, 5},
            "Strikethrough",
            [](const NimbralTextView& v) { EXPECT_EQ(v.styledText().attributesAt(0).strikethrough, 1); }},
        ControlCase{"Smaller",
                    body(hello),
                    {0, 5},
                    "Smaller",
                    [](const NimbralTextView& v) {
                        // Smaller and Bigger change the size by 2 points each way from the body
                        // size.
                        EXPECT_EQ(v.styledText().attributesAt(0).font->size, bodySize() - 2);
                    }},
        ControlCase{"Bigger",
                    body(hello),
                    {0, 5},
                    "Bigger",
                    [](const NimbralTextView& v) {
                        EXPECT_EQ(v.styledText().attributesAt(0).font->size, bodySize() + 2);
                    }},
        ControlCase{
            "Bulleted list",
            body(QStringLiteral("milk")),
            {0, 0},
            "Bulleted List",
            [](const NimbralTextView& v) { EXPECT_EQ(v.styledText().string(), QStringLiteral("• milk")); }},
        ControlCase{
            "Numbered list",
            body(QStringLiteral("milk")),
            {0, 0},
            "Numbered List",
            [](const NimbralTextView& v) { EXPECT_EQ(v.styledText().string(), QStringLiteral("1. milk")); }},
        ControlCase{
            "Checkbox list",
            body(QStringLiteral("milk")),
            {0, 0},
            "Checkbox List",
            [](const NimbralTextView& v) { EXPECT_EQ(v.styledText().string(), QStringLiteral("☐ milk")); }},
        ControlCase{"Align left",
                    body(hello, test::lineSpacing(6)),
                    {0, 0},
                    "Align",
                    [](const NimbralTextView& v) {
                        ParagraphStyle left;
                        left.alignment = TextAlignment::left;
                        // Aligning left replaces the whole paragraph style with one that only sets
                        // left alignment, so the line spacing of 6 from the starting text is gone.
                        EXPECT_EQ(v.styledText().attributesAt(0).paragraphStyle, left)
                            << "the earlier line spacing goes";
                    }},
        ControlCase{"Center",
                    body(hello),
                    {0, 0},
                    "Align",
                    [](const NimbralTextView& v) {
                        EXPECT_EQ(v.styledText().attributesAt(0).paragraphStyle->alignment,
                                  TextAlignment::center);
                    }},
        ControlCase{"Align right",
                    body(hello),
                    {0, 0},
                    "Align",
                    [](const NimbralTextView& v) {
                        EXPECT_EQ(v.styledText().attributesAt(0).paragraphStyle->alignment,
                                  TextAlignment::right);
                    }},
        ControlCase{"Tab in",
                    body(hello),
                    {3, 0},
                    "Indent",
                    [](const NimbralTextView& v) { EXPECT_EQ(v.styledText().string(), u'\t' + hello); }},
        ControlCase{"Tab out",
                    body(u'\t' + hello),
                    {3, 0},
                    "Outdent",
                    [](const NimbralTextView& v) { EXPECT_EQ(v.styledText().string(), hello); }},
        ControlCase{"More space between lines",
                    body(hello),
                    {0, 0},
                    "Line Spacing",
                    [](const NimbralTextView& v) {
                        // One click from no extra spacing gives 2, and one click down from 4 also
                        // gives 2, a step of 2.
                        EXPECT_EQ(v.styledText().attributesAt(0).paragraphStyle->lineSpacing, 2);
                    }},
        ControlCase{"Less space between lines",
                    body(hello, test::lineSpacing(4)),
                    {0, 0},
                    "Line Spacing",
                    [](const NimbralTextView& v) {
                        EXPECT_EQ(v.styledText().attributesAt(0).paragraphStyle->lineSpacing, 2);
                    }},
        ControlCase{"Insert date",
                    body(hello),
                    {0, 0},
                    "Insert Date",
                    [](const NimbralTextView& v) {
                        // The date goes in at the caret with a space after it, so the text ends in
                        // " hello world" and has more than six characters before it.
                        EXPECT_TRUE(v.styledText().string().endsWith(u' ' + hello));
                        EXPECT_GT(v.styledText().string().size(), hello.size() + 6);
                    }},
        // The rule lands on a line of its own, splitting the line at the caret.
        ControlCase{"Insert divider",
                    body(QStringLiteral("abcd")),
                    {2, 0},
                    "",
                    [](const NimbralTextView& v) {
                        EXPECT_EQ(v.styledText().string(),
                                  QStringLiteral("ab\n") + rule + QStringLiteral("\ncd"));
                        // "ab\n" (3) plus the 20-character rule plus "\n" puts the caret at 24,
                        // the start of "cd".
                        EXPECT_EQ(v.selectedRange(), (TextRange{24, 0}));
                    }},
        ControlCase{"Insert divider",
                    body(QStringLiteral("abcd")),
                    {1, 2},
                    "",
                    [](const NimbralTextView& v) {
                        // A selection is replaced: "bc" at {1, 2} gives way to the rule on its own
                        // line.
                        EXPECT_EQ(v.styledText().string(),
                                  QStringLiteral("a\n") + rule + QStringLiteral("\nd"));
                    }},
        ControlCase{
            "Clear formatting",
            bold(hello),
            {0, 11},
            "Clear Formatting",
            [](const NimbralTextView& v) { EXPECT_FALSE(v.styledText().attributesAt(0).font->isBold()); }},
        ControlCase{"Title",
                    body(hello),
                    {2, 0},
                    "Font",
                    [](const NimbralTextView& v) {
                        // Title, Heading and Subheading set the bold system font at 28, 22 and 18
                        // points on the caret's whole line, so position 0 changes although the
                        // caret is at 2.
                        EXPECT_EQ(v.styledText().attributesAt(0).font,
                                  FontDescription::system(28, FontDescription::bold));
                    }},
        ControlCase{"Heading",
                    body(hello),
                    {2, 0},
                    "Font",
                    [](const NimbralTextView& v) {
                        EXPECT_EQ(v.styledText().attributesAt(0).font,
                                  FontDescription::system(22, FontDescription::bold));
                    }},
        ControlCase{"Subheading",
                    body(hello),
                    {2, 0},
                    "Font",
                    [](const NimbralTextView& v) {
                        EXPECT_EQ(v.styledText().attributesAt(0).font,
                                  FontDescription::system(18, FontDescription::bold));
                    }},
        ControlCase{"Red",
                    body(hello),
                    {0, 5},
                    "Text Color",
                    [](const NimbralTextView& v) {
                        EXPECT_EQ(v.styledText().attributesAt(0).foregroundColor,
                                  Color::named(SemanticColor::systemRed));
                        EXPECT_NE(v.styledText().attributesAt(6).foregroundColor,
                                  Color::named(SemanticColor::systemRed));
                    }},
        ControlCase{"Yellow highlight",
                    body(hello),
                    {6, 5},
                    "Highlight",
                    [](const NimbralTextView& v) {
                        // The highlight is semi-transparent yellow (alpha 0.35) and covers only
                        // "world" at {6, 5}; "hello" keeps no background.
                        EXPECT_EQ(v.styledText().attributesAt(6).backgroundColor,
                                  Color::named(SemanticColor::systemYellow, 0.35));
                        EXPECT_FALSE(v.styledText().attributesAt(0).backgroundColor);
                    }},
        ControlCase{"Auto Format",
                    body(QStringLiteral("Groceries\n- milk")),
                    {0, 0},
                    "Auto Format",
                    [](const NimbralTextView& v) {
                        // Auto Format is expected to turn the "- " line into a bullet and leave
                        // the title line before it.
                        EXPECT_TRUE(v.styledText().string().endsWith(QStringLiteral("• milk")));
                    }}),
    [](const testing::TestParamInfo<ControlCase>& info) {
        // Spaces are removed and the case index appended, so the two "Insert divider" cases get
        // distinct names, InsertDivider_17 and InsertDivider_18.
        QString name = QString::fromUtf8(info.param.control).remove(u' ');
        return QStringLiteral("%1_%2").arg(name).arg(info.index).toStdString();
    });

TEST_F(FormatPanelTest, bodyAfterTitleReturnsTheLinesToTheRegularBodyFont) {
    // In "Plans\nmore", "Plans" is at 0 to 4, the newline at 5 and "more" starts at 6; the caret
    // at 2 puts Title on the first line only.
    open(body(QStringLiteral("Plans\nmore")), {2, 0});
    click(QStringLiteral("Title"));
    ASSERT_EQ(at(0).font->size, 28);
    click(QStringLiteral("Body"));
    EXPECT_EQ(at(0).font, FontDescription::system(bodySize()));
    EXPECT_EQ(at(4).font, FontDescription::system(bodySize()));
    EXPECT_EQ(at(6).font, FontDescription::system(bodySize())) << "the next line was never touched";
}

// With the caret at 5 and nothing selected, Blue changes only the typing attributes. Escape closes
// the panel, and the "X" typed at 5 is blue while the "o" at 4 is not.
TEST_F(FormatPanelTest, aColourWithoutASelectionColoursOnlyWhatIsTypedNext) {
    open(body(hello), {5, 0});
    const StyledText before = view->styledText();
    click(QStringLiteral("Blue"));
    EXPECT_EQ(view->styledText(), before);
    EXPECT_EQ(view->typingAttributes().foregroundColor, Color::named(SemanticColor::systemBlue));
    QTest::keyClick(panel, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !panel; }));
    ASSERT_EQ(QApplication::focusWidget(), view.data());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
    EXPECT_EQ(text(), QStringLiteral("helloX world"));
    EXPECT_EQ(at(5).foregroundColor, Color::named(SemanticColor::systemBlue));
    EXPECT_NE(at(4).foregroundColor, Color::named(SemanticColor::systemBlue));
}

// Removing a highlight where there is none must leave the text equal. With only a caret, Pink sets
// the typing background and Remove highlight clears it again.
TEST_F(FormatPanelTest, removeHighlightClearsTheTypingBackgroundAndLeavesPlainTextAlone) {
    open(body(hello), {0, 5});
    const StyledText before = view->styledText();
    click(QStringLiteral("Remove highlight"));
    EXPECT_EQ(view->styledText(), before);

    view->setSelectedRange({5, 0});
    click(QStringLiteral("Pink highlight"));
    ASSERT_TRUE(view->typingAttributes().backgroundColor);
    click(QStringLiteral("Remove highlight"));
    EXPECT_FALSE(view->typingAttributes().backgroundColor);
    EXPECT_EQ(view->styledText(), before);
}

// A control that holds the keyboard (reached with Tab) gives it back to the text once it has acted.
TEST_F(FormatPanelTest, aControlReachedWithTheKeyboardHandsTheKeyboardBack) {
    open(body(hello), {0, 5});
    QAbstractButton* italic = control(QStringLiteral("Italic"));
    ASSERT_TRUE(italic);
    italic->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), italic);
    // Space activates the focused button, just as a click would.
    QTest::keyClick(italic, Qt::Key_Space);
    EXPECT_TRUE(at(0).font->isItalic());
    EXPECT_EQ(QApplication::focusWidget(), view.data());
}

TEST_F(FormatPanelTest, withoutATextViewNoControlChangesAnything) {
    open(body(hello), {0, 5});
    const StyledText before = view->styledText();
    // With no text view in the bridge every control must do nothing: the text stays equal and no
    // undo step is recorded.
    bridge.setTextView(nullptr);
    view->clearFocus(); // focusing it again would hand it back to the bridge
    const QList<QAbstractButton*> controls = panel->findChildren<QAbstractButton*>();
    // More than 30 controls must be found, so the loop below clicks the panel's full set.
    ASSERT_GT(controls.size(), 30);
    for (QAbstractButton* control : controls)
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    EXPECT_EQ(view->styledText(), before);
    EXPECT_FALSE(view->document()->isUndoAvailable());
}

TEST_F(FormatPanelTest, everyControlIsNamedAndItsTooltipShowsLinuxKeys) {
    open(body(hello), {0, 0});
    for (QAbstractButton* control : panel->findChildren<QAbstractButton*>()) {
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->text().toStdString();
        // Tooltips must not show the macOS key symbols for command, shift or option.
        for (const QString mac : {QStringLiteral("⌘"), QStringLiteral("⇧"), QStringLiteral("⌥")})
            EXPECT_FALSE(control->toolTip().contains(mac)) << control->toolTip().toStdString();
    }
    EXPECT_EQ(control(QStringLiteral("Strikethrough"))->toolTip(),
              QStringLiteral("Strikethrough (Ctrl+Shift+X)"));
    // The count is fixed except for one button per text colour and one per highlight that
    // TextColorSection lists.
    EXPECT_EQ(panel->findChildren<QAbstractButton*>().size(),
              1 + 4 + 19 + TextColorSection::colors().size() + TextColorSection::highlights().size() + 1);
}

// The popover is a window of its own; it keeps the dark look and the accent of the view it opens from.
TEST_F(FormatPanelTest, thePanelWearsTheLookAndAccentOfItsAnchor) {
    // The anchor gets a dark palette with light text and an amber highlight; the panel is expected
    // to take both from it.
    QPalette dark = anchor->palette();
    dark.setColor(QPalette::WindowText, QColor(236, 236, 236));
    dark.setColor(QPalette::Highlight, QColor(250, 194, 10));
    anchor->setPalette(dark);
    open(body(hello), {0, 0});
    const auto lightestPixel = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        int lightest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lightest = std::max(lightest, image.pixelColor(x, y).lightness());
        return lightest;
    };
    EXPECT_LT(panel->palette().color(QPalette::Window).lightness(), 80) << "a dark panel";
    EXPECT_GT(lightestPixel(control(QStringLiteral("Title"))), 200) << "light text on it";
    QAbstractButton* autoFormat = control(QStringLiteral("Auto Format"));
    // The Auto Format button is expected to paint in the anchor's highlight at x = 6, half-way
    // down.
    EXPECT_EQ(autoFormat->grab().toImage().pixelColor(6, autoFormat->height() / 2), QColor(250, 194, 10));
}

class ToolbarFormatButton : public test::StoreFixture {};

// The toolbar's button opens the panel over the open note, and its controls act on the note's text.
TEST_F(ToolbarFormatButton, opensThePanelOnTheOpenNote) {
    // Selecting a new empty note makes RootView open it in a text view.
    store->setSelectedID(addNote(QString()));
    SpeechCenter speech(std::make_unique<test::FakeSynthesizer>(), std::make_unique<test::FakeRecognizer>());
    RootView root(*store, settings.prefs, speech, [](const Alert&) { return qsizetype(0); });
    root.resize(1000, 600);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
    NimbralTextView* view = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (NimbralTextView* v : root.findChildren<NimbralTextView*>())
            if (v->isVisible()) view = v;
        return view != nullptr;
    }));
    view->setFocus();
    QTest::keyClicks(view, QStringLiteral("hello"));
    view->setSelectedRange({0, 5});

    QAbstractButton* format = nullptr;
    // The toolbar button has no accessible-name lookup here; it is found by its tooltip, among
    // visible buttons only.
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        if (button->toolTip() == QStringLiteral("Text styles and formatting") && button->isVisible())
            format = button;
    ASSERT_TRUE(format);
    QTest::mouseClick(format, Qt::LeftButton, {}, format->rect().center());
    // The panel opens as a popup, so it is the active popup widget right after the click.
    auto* panel = qobject_cast<FormatPanel*>(QApplication::activePopupWidget());
    ASSERT_TRUE(panel);
    QAbstractButton* boldButton = nullptr;
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
        if (button->accessibleName() == QStringLiteral("Bold")) boldButton = button;
    ASSERT_TRUE(boldButton);
    QTest::mouseClick(boldButton, Qt::LeftButton, {}, boldButton->rect().center());
    EXPECT_TRUE(view->styledText().attributesAt(0).font->isBold());
    EXPECT_EQ(QApplication::focusWidget(), view);
    // The panel is closed before the RootView on the stack is destroyed at the end of the test.
    panel->close();
}

} // namespace
