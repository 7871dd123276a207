/*
 * Tests of the shared editor bridge, each on a fresh fixture view that the bridge is pointed at
 * with setTextView. They check the view's text, selection and undo stack, and the stored
 * write-back after the coordinator flushes. The bridge is one shared instance, so each test sets
 * its view again instead of relying on an earlier test's.
 */
#include "editor/EditorBridge.h"

#include "EditorFixture.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QTest>

using namespace nimbral;
using namespace nimbral::test;

namespace {

class Bridge : public EditorFixture {};

TEST_F(Bridge, runHandsTheParagraphsOfTheSelectionAndAppliesOneNamedStep) {
    open(body(QStringLiteral("Intro\nabc def\nend")));
    // "Intro\n" fills characters 0–5, so {10, 3} selects "def" in the second paragraph, which
    // starts at 6.
    view->setSelectedRange({10, 3});
    EditorBridge& bridge = EditorBridge::shared();
    bridge.setTextView(view);
    StyledText seen;
    TextRange seenSelection;
    // run passes the closure the whole paragraphs around the selection, with the selection made
    // relative to them: 10 − 6 gives {4, 3}.
    const bool changed =
        bridge.run(QStringLiteral("Upper"), [&](const StyledText& paragraphs, TextRange selection) {
            seen = paragraphs;
            seenSelection = selection;
            StyledText upper = paragraphs.substring(selection);
            upper.replace({0, upper.length()}, upper.string().toUpper());
            // Replacing the relative selection with its uppercase copy keeps its length, so the
            // view's selection stays at {10, 3}.
            return std::optional(TextChange{selection, upper, selection, {}});
        });
    EXPECT_TRUE(changed);
    EXPECT_EQ(seen.string(), QStringLiteral("abc def\n"));
    EXPECT_EQ(seenSelection, (TextRange{4, 3}));
    EXPECT_EQ(text(), QStringLiteral("Intro\nabc DEF\nend"));
    EXPECT_EQ(view->selectedRange(), (TextRange{10, 3}));
    EXPECT_EQ(view->undoActionName(), QStringLiteral("Upper"));
    // A closure that returns no change makes run report false and adds no undo step, which the
    // single Undo below shows.
    EXPECT_FALSE(bridge.run(QStringLiteral("Nothing"),
                            [](const StyledText&, TextRange) { return std::optional<TextChange>(); }));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), QStringLiteral("Intro\nabc def\nend"));
    EXPECT_FALSE(view->document()->isUndoAvailable());
}

// Every formatting command changes the selected lines as one undo step with its name; the stored
// text follows the change and, after Undo, returns to what it was.
TEST_F(Bridge, eachFormattingCommandIsOneNamedUndoStepThatTheStoredTextFollows) {
    EditorBridge& bridge = EditorBridge::shared();
    const Color yellow = Color::named(SemanticColor::systemYellow);
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    // Highlight and Text Color each appear twice, once setting and once clearing, and every entry
    // must still alter the original.
    const std::vector<Case> cases = {
        {"Font", [&] { bridge.setParagraphFont(TextConventions::monoFont(20)); }},
        {"Bulleted List", [&] { bridge.toggleList(ListStyle::bullet); }},
        {"Numbered List", [&] { bridge.toggleList(ListStyle::numbered); }},
        {"Checkbox List", [&] { bridge.toggleList(ListStyle::checkbox); }},
        {"Code Block", [&] { bridge.codeBlock(); }},
        {"Insert Date", [&] { bridge.insertDate(); }},
        {"Bold", [&] { bridge.toggleBold(); }},
        {"Italic", [&] { bridge.toggleItalic(); }},
        {"Underline", [&] { bridge.toggleUnderline(); }},
        {"Strikethrough", [&] { bridge.toggleStrikethrough(); }},
        {"Bigger", [&] { bridge.adjustSize(2); }},
        {"Smaller", [&] { bridge.adjustSize(-2); }},
        {"Align", [&] { bridge.align(TextAlignment::center); }},
        {"Clear Formatting", [&] { bridge.clearFormatting(); }},
        {"Line Spacing", [&] { bridge.adjustLineSpacing(2); }},
        {"Indent", [&] { bridge.indent(); }},
        {"Outdent", [&] { bridge.outdent(); }},
        {"Highlight", [&] { bridge.setHighlight(yellow); }},
        {"Highlight", [&] { bridge.setHighlight(std::nullopt); }},
        {"Text Color", [&] { bridge.setTextColor(Color::named(SemanticColor::systemRed)); }},
        {"Text Color", [&] { bridge.setTextColor(std::nullopt); }},
    };
    StyledText original = body(QStringLiteral("\talpha\nbeta"));
    // Position 7 starts "beta" after "\talpha\n", so only the second line is highlighted at first.
    // That way both setting yellow over everything and clearing it differ from the original.
    original.addAttribute(AttributeKey::backgroundColor, yellow, {7, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a fresh view on the same original and deletes it at the loop's end, so
        // no undo history carries over.
        open(original);
        bridge.setTextView(view);
        view->setSelectedRange({0, original.length()});
        c.run();
        const StyledText changed = view->styledText();
        EXPECT_NE(changed, original);
        EXPECT_EQ(view->undoActionName(), QString::fromLatin1(c.name));
        // Flushing makes the coordinator write back now; the comparison is against a save-and-load
        // round trip of the view's text.
        coordinator->flush();
        // Stored text without a colour loads in the label colour.
        EXPECT_EQ(stored(), RichTextEditor::load(RichTextEditor::data(changed).value()));
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(view->styledText(), original);
        EXPECT_FALSE(view->document()->isUndoAvailable());
        coordinator->flush();
        EXPECT_EQ(stored(), original);
        // view is a QPointer, so it reads null after this delete and TearDown's delete does
        // nothing.
        delete view;
    }
}

TEST_F(Bridge, characterCommandsOnACaretChangeOnlyTheTypingAttributes) {
    open(body(QStringLiteral("plain ")));
    EditorBridge& bridge = EditorBridge::shared();
    bridge.setTextView(view);
    // open leaves a bare caret at the end, so these commands only set typing attributes and add no
    // undo step.
    bridge.toggleBold();
    bridge.toggleUnderline();
    bridge.setTextColor(Color::named(SemanticColor::systemRed));
    EXPECT_FALSE(view->document()->isUndoAvailable());
    type(QStringLiteral("x"));
    // Position 6 is the typed "x" after "plain "; position 0 must keep plain body attributes.
    const Attributes typed = view->styledText().attributesAt(6);
    EXPECT_EQ(typed.font->weight, FontDescription::bold);
    EXPECT_EQ(typed.underline, 1);
    EXPECT_EQ(typed.foregroundColor, Color::named(SemanticColor::systemRed));
    EXPECT_EQ(view->styledText().attributesAt(0), body(QStringLiteral("p")).attributesAt(0));
}

TEST_F(Bridge, commandsWithoutAViewDoNothing) {
    open(body(QStringLiteral("kept")));
    EditorBridge& bridge = EditorBridge::shared();
    // With the bridge's view cleared, commands reach no view even though this one has a selection.
    bridge.setTextView(nullptr);
    view->setSelectedRange({0, 4});
    bridge.toggleBold();
    bridge.toggleList(ListStyle::bullet);
    bridge.insertDate();
    EXPECT_EQ(view->styledText(), body(QStringLiteral("kept")));
}

TEST_F(Bridge, registryFocusesLiveViewsAndFindsTheActiveOne) {
    open(body(QStringLiteral("short")));
    EditorBridge& bridge = EditorBridge::shared();
    auto longer = std::make_unique<NimbralTextView>();
    longer->setStyledText(body(QStringLiteral("a longer text")));
    longer->show();
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), gone = QUuid::createUuid();
    {
        NimbralTextView dead;
        // This view is destroyed when the block ends, so the bridge must return null for gone and
        // ignore focusing it.
        bridge.registerView(gone, &dead);
    }
    bridge.registerView(a, view);
    bridge.registerView(b, longer.get());
    EXPECT_EQ(bridge.view(gone), nullptr);
    // The flag picks the caret's place: true puts it at 0, false at the end, 5 for "short".
    bridge.focus(b, true);
    EXPECT_EQ(longer->selectedRange(), (TextRange{0, 0}));
    bridge.focus(a, false);
    EXPECT_EQ(view->selectedRange(), (TextRange{5, 0}));
    bridge.focus(gone, true); // nothing happens

    bridge.setTextView(view);
    EXPECT_EQ(bridge.activeTextView(), view);
    // Once the active view is deleted, activeTextView falls back to the other registered live
    // view.
    delete view;
    EXPECT_EQ(bridge.activeTextView(), longer.get());
}

} // namespace
