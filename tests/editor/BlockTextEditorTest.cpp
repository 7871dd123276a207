/*
 * Checks how a BlockTextEditor behaves inside a BlockStack. The fixture writes a note whose text
 * blocks come from styled strings, shows the stack, drives it with simulated keys, and then reads
 * the views and the store. The tests cover title and body fonts, the placeholder, Backspace
 * removal of empty later blocks, arrow keys crossing block edges, height tracking, undo
 * write-back, and the writes made on close and on a bridge flush.
 */
#include "BlockStack.h"
#include "EditorFixture.h"
#include "editor/BlockTextCoordinator.h"
#include "editor/BlockTextView.h"
#include "editor/EditorBridge.h"
#include "editor/RichTextCoordinator.h"
#include "support/TestSettings.h"
#include "support/Wait.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// Title text is the body attributes with the title font merged over them, so only the font differs
// from body().
StyledText title(const QString& text) {
    return StyledText(text, TextConventions::bodyAttributes(NimbralTextView::fontSize())
                                .mergedWith({TextConventions::titleFont(NimbralTextView::fontSize())}));
}

StyledText body(const QString& text) {
    return StyledText(text, RichTextEditor::defaultAttributes(NimbralTextView::fontSize()));
}

class BlockEditing : public ::testing::Test {
protected:
    // Each call replaces the store and the stack, which lets a loop of cases start from a fresh
    // note each time.
    void open(const std::vector<StyledText>& texts) {
        store = std::make_unique<NoteStore>(settings.defaults, settings.prefs, dir.path());
        noteID = store->add(NoteKind::text);
        Note note = store->binding(noteID).get();
        // The new note's default blocks are dropped, so block i of the note is exactly texts[i].
        note.blocks.clear();
        for (const StyledText& t : texts) {
            Block b(BlockKind::text);
            b.rtfd = RichTextEditor::data(t);
            b.preview = t.string();
            note.blocks.append(b);
        }
        store->binding(noteID).set(note);
        stack = std::make_unique<BlockStack>(*store, noteID);
        stack->resize(500, 700);
        stack->show();
        // Processing events once lets the shown stack lay out before any test measures or focuses
        // it.
        QCoreApplication::processEvents();
    }
    void focus(int block, int caret) {
        BlockTextView* v = view(block);
        v->setFocus();
        // The range is location and length, so {caret, 0} is a bare caret with no selection.
        v->setSelectedRange({caret, 0});
        ASSERT_TRUE(waitUntil([&] { return v->hasFocus(); }));
    }
    BlockTextView* view(int block) const { return stack->editor(block)->textView(); }
    NimbralTextView* focused() const { return qobject_cast<NimbralTextView*>(QApplication::focusWidget()); }
    std::optional<StyledText> storedText(int block) const {
        const Note note = store->binding(noteID).get();
        // Gives nullopt both for an index past the last block and for a block with no stored text
        // yet.
        if (block >= note.blocks.size() || !note.blocks[block].rtfd) return std::nullopt;
        return RichTextEditor::load(*note.blocks[block].rtfd);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }

    test::TestSettings settings;
    QTemporaryDir dir;
    std::unique_ptr<NoteStore> store;
    QUuid noteID;
    std::unique_ptr<BlockStack> stack;
};

TEST_F(BlockEditing, returnInTheTitleLineStartsABodyLine) {
    struct Case {
        int caret;
        QString expected;
    };
    // With the caret at 4, the end of "Trip", Return adds a line after the title. With the caret
    // at 2 it splits the word, giving "Tr\nxip".
    for (const Case& c : {Case{4, QStringLiteral("Trip\nx")}, Case{2, QStringLiteral("Tr\nxip")}}) {
        open({title(QStringLiteral("Trip"))});
        focus(0, c.caret);
        key(Qt::Key_Return);
        QTest::keyClicks(view(0), QStringLiteral("x"));
        const StyledText t = view(0)->styledText();
        ASSERT_EQ(t.string(), c.expected);
        const double size = NimbralTextView::fontSize();
        for (int i = 0; i < t.length(); ++i) {
            // For "Tr\nxip" the line break is at 2, so indices 0 to 2 must use the title font and
            // 3 to 5 the body font.
            const bool inTitle = i <= c.expected.indexOf(QLatin1Char('\n')); // with its line break
            EXPECT_EQ(*t.fontAt(i),
                      inTitle ? TextConventions::titleFont(size) : TextConventions::bodyFont(size))
                << i;
        }
    }
}

TEST_F(BlockEditing, emptyTitleBlockShowsThePlaceholderAndTypesInTheTitleFont) {
    open({StyledText()});
    // An empty first block shows the placeholder, and text typed into it still takes the title
    // font.
    EXPECT_EQ(view(0)->placeholder(), QStringLiteral("New Note"));
    focus(0, 0);
    QTest::keyClicks(view(0), QStringLiteral("Plan"));
    EXPECT_EQ(*view(0)->styledText().fontAt(0), TextConventions::titleFont(NimbralTextView::fontSize()));
}

TEST_F(BlockEditing, backspaceInAnEmptyLaterBlockRemovesIt) {
    open({title(QStringLiteral("Trip")), body(QStringLiteral("notes")), StyledText()});
    focus(2, 0);
    // The third block is empty and not first, so its deleteEmpty callback removes it from both the
    // stack and the store.
    key(Qt::Key_Backspace);
    ASSERT_EQ(stack->editors().size(), 2u);
    EXPECT_EQ(store->binding(noteID).get().blocks.size(), 2);
    ASSERT_TRUE(waitUntil([&] { return focused() == view(1); }));
    // Focus lands at 5, the end of "notes", because deleteEmpty focuses the previous block with
    // the flag for its end.
    EXPECT_EQ(view(1)->selectedRange(), (TextRange{5, 0}));
    EXPECT_EQ(view(1)->styledText().string(), QStringLiteral("notes"));
}

TEST_F(BlockEditing, backspaceInAnEmptyTitleBlockRemovesNothing) {
    open({StyledText(), body(QStringLiteral("body"))});
    focus(0, 0);
    // Block 0 is the title, so deleteEmpty returns at once and both editors stay.
    key(Qt::Key_Backspace);
    EXPECT_EQ(stack->editors().size(), 2u);
    EXPECT_EQ(focused(), view(0));
}

TEST_F(BlockEditing, arrowsLeaveABlockOnlyAtItsEdges) {
    struct Case {
        int block, caret;
        Qt::Key key;
        int expectedBlock, expectedCaret;
    };
    // Block 1 reads "first\nsecond\nxy" and is 15 long. At caret 8 (in "second") Down stays inside
    // the block. At 15 (end of "xy") Down has no editor below, so the caret stays at 15. Right at
    // 4, the end of "Trip", crosses into block 1 at 0.
    const std::vector<Case> cases = {
        {0, 2, Qt::Key_Down, 1, 0},   {1, 3, Qt::Key_Up, 0, 4},    {0, 4, Qt::Key_Right, 1, 0},
        {1, 0, Qt::Key_Left, 0, 4},   {0, 1, Qt::Key_Up, 0, -1},   {1, 8, Qt::Key_Down, 1, -1},
        {1, 15, Qt::Key_Down, 1, 15}, {1, 2, Qt::Key_Right, 1, 3}, {1, 9, Qt::Key_Up, 1, -1},
    };
    for (const Case& c : cases) {
        open({title(QStringLiteral("Trip")), body(QStringLiteral("first\nsecond\nxy"))});
        focus(c.block, c.caret);
        key(c.key);
        ASSERT_TRUE(waitUntil([&] { return focused() == view(c.expectedBlock); }))
            << c.block << " " << c.caret << " " << c.key;
        // A case with a negative expected caret only checks which block has focus.
        if (c.expectedCaret >= 0) { // -1: moved within the block, wherever the line puts it
            EXPECT_EQ(view(c.expectedBlock)->selectedRange().location, c.expectedCaret)
                << c.block << " " << c.caret << " " << c.key;
        }
    }
}

TEST_F(BlockEditing, rightArrowWithASelectionStaysInTheBlock) {
    open({title(QStringLiteral("Trip")), body(QStringLiteral("notes"))});
    focus(0, 0);
    // The range {2, 2} selects "ip". Right then collapses the selection and does not leave the
    // block.
    view(0)->setSelectedRange({2, 2});
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), view(0));
}

TEST_F(BlockEditing, heightFollowsTheTextAndNeverGoesBelow34) {
    open({title(QStringLiteral("Trip")), StyledText()});
    BlockTextEditor* editor = stack->editor(1);
    ASSERT_TRUE(waitUntil([&] { return editor->height() > 0; }));
    // An empty body block sits at the minimum height, which the geometry shows as 34 pixels.
    EXPECT_EQ(editor->height(), BlockTextCoordinator::minimumHeight);
    EXPECT_EQ(editor->geometry().height(), 34);
    QSignalSpy changes(editor, &BlockTextEditor::heightChanged);
    focus(1, 0);
    // Four lines of "line", each followed by Return, leave five lines, the last of them empty.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClicks(view(1), QStringLiteral("line"));
        key(Qt::Key_Return);
    }
    // The editor's height is the document height rounded up, so the test waits until the two
    // agree.
    const double measured = std::ceil(view(1)->document()->size().height());
    ASSERT_TRUE(waitUntil([&] { return editor->height() == measured; }))
        << editor->height() << " " << measured;
    // 5 * 17 + 12 = 97 is a lower bound for five lines plus the insets.
    EXPECT_GT(measured, 5 * 17 + 12); // five lines and the insets above and below
    const double tall = editor->height();
    EXPECT_EQ(editor->geometry().height(), int(std::ceil(tall)));
    // Moving the caret is no change of text or frame: nothing is measured again.
    const int before = int(changes.count());
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    QTest::qWait(50);
    EXPECT_EQ(changes.count(), before);
}

TEST_F(BlockEditing, typingThenUndoWritesTheStoredTextBack) {
    open({title(QStringLiteral("Trip"))});
    focus(0, 4);
    QTest::keyClicks(view(0), QStringLiteral(" to Rome"));
    ASSERT_TRUE(
        waitUntil([&] { return storedText(0) && storedText(0)->string() == QLatin1String("Trip to Rome"); }));
    // Typing in the first block also changes the note's title, which follows that block.
    EXPECT_EQ(store->binding(noteID).get().title, QStringLiteral("Trip to Rome"));
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return storedText(0) && storedText(0)->string() == QLatin1String("Trip"); }));
    // After undo the stored text matches title("Trip") attribute for attribute, not just as a
    // string.
    EXPECT_EQ(*storedText(0), title(QStringLiteral("Trip")));
    EXPECT_EQ(store->binding(noteID).get().blocks[0].preview, QStringLiteral("Trip"));
}

TEST_F(BlockEditing, closingTheDocumentWritesPendingEdits) {
    open({title(QStringLiteral("Trip")), body(QStringLiteral("notes"))});
    focus(1, 5);
    QTest::keyClicks(view(1), QStringLiteral(" kept"));
    // Destroying the stack is what has to write the pending " kept", since no write-back was
    // waited for before it.
    stack.reset();
    ASSERT_TRUE(
        waitUntil([&] { return storedText(1) && storedText(1)->string() == QLatin1String("notes kept"); }));
}

TEST_F(BlockEditing, bridgeFlushWritesTheFocusedBlockAtOnce) {
    open({title(QStringLiteral("Trip")), body(QStringLiteral("notes"))});
    // The bridge is attached to this store, so focusedBlockID and flush can see it.
    EditorBridge::shared().attach(*store);
    focus(1, 5);
    EXPECT_EQ(EditorBridge::shared().focusedBlockID(), stack->editor(1)->coordinator()->blockID());
    QTest::keyClicks(view(1), QStringLiteral("!"));
    // No wait follows the flush, so the stored text must already read "notes!" when it returns.
    EditorBridge::shared().flush();
    ASSERT_TRUE(storedText(1));
    EXPECT_EQ(storedText(1)->string(), QStringLiteral("notes!"));
}

} // namespace
