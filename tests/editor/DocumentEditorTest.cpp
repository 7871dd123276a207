/*
 * Runs DocumentEditor inside a real editor column on a store in a temporary folder. The tests
 * insert, move and remove blocks, move the caret and Backspace across them, scroll to keep the
 * caret in sight, and resize blocks. They also cover write-back, merging pulls from the notes
 * file, lazy building of long notes, checklist round trips, and slash-menu matching and typing.
 * Most tests act through the store or simulated keys and then read the note back from the store
 * and the views back from the document.
 */
#include "editor/DocumentEditor.h"

#include "../sync/SyncTestFolder.h"
#include "EditorColumnTest.h"
#include "blocks/ChecklistRow.h"
#include "blocks/ChecklistView.h"
#include "editor/BlockInsertion.h"
#include "editor/BlockTextEditor.h"
#include "editor/BlockTextView.h"
#include "editor/BlockView.h"
#include "editor/EditorBridge.h"
#include "editor/EditorContainer.h"
#include "editor/NoteEditor.h"
#include "editor/ResizeHandle.h"
#include "editor/RichTextCoordinator.h"
#include "editor/SlashMenu.h"
#include "editor/SlashMenuPanel.h"
#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"
#include "support/Wait.h"
#include "text/RichTextEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// The editor column of a window on a store in a temporary folder, with one fresh text note open.
class DocumentEditing : public EditorColumnTest {
protected:
    void SetUp() override {
        EditorColumnTest::SetUp();
        // Adding a note opens it in the container. The wait makes sure its document is built and
        // the title has the caret before a test types.
        noteID = store->add(NoteKind::text);
        ASSERT_TRUE(waitUntil([&] { return document() && titleView() && titleView()->hasFocus(); }));
    }

    DocumentEditor* document() const {
        // Gives null while no note editor is open, for example between closing one note and
        // opening the next.
        return container->noteEditor() ? container->noteEditor()->document() : nullptr;
    }
    Note note() const { return store->binding(noteID).get(); }
    QList<BlockKind> kinds() const {
        QList<BlockKind> out;
        for (const Block& b : note().blocks)
            out.append(b.kind);
        return out;
    }
    BlockTextView* textView(int block) const {
        // QList::value returns a default block for an index past the end, so an out-of-range index
        // looks up a default id instead of reading past the list.
        BlockTextEditor* editor = document()->textEditor(note().blocks.value(block).id);
        return editor ? editor->textView() : nullptr;
    }
    BlockTextView* titleView() const { return textView(0); }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    // Lets the document follow the store and the views settle.
    void settle() { QTest::qWait(20); }
    QAction* menuAction(BlockView* frame, const QString& text) {
        // Matches the exact action text and gives null if there is none. The tests then call
        // trigger() on it directly.
        for (QAction* action : frame->blockMenu()->menu()->actions())
            if (action->text() == text) return action;
        return nullptr;
    }
    // Replaces the note's blocks and opens it again, as the list does.
    void openBlocks(const QList<Block>& blocks) {
        Note n = note();
        n.blocks = blocks;
        store->binding(noteID).set(n);
        // Clearing the selection first makes selecting the same note a real change, so the note
        // opens again with the new blocks.
        store->setSelectedID(std::nullopt);
        store->setSelectedID(noteID);
        ASSERT_TRUE(waitUntil([&] { return document() && titleView(); }));
    }
    static Block textBlock(const QString& text) { return retexted(Block(BlockKind::text), text); }
    // The same block with another text.
    static Block retexted(Block block, const QString& text) {
        block.preview = text;
        block.rtfd = RichTextEditor::data(
            StyledText(text, RichTextEditor::defaultAttributes(NimbralTextView::fontSize())));
        return block;
    }
    // Another computer's write of the notes file, taken in by a pull.
    void pull(const QList<Note>& disk) {
        // The file time must advance, or the pull could take the rewritten file as unchanged.
        letFileTimeAdvance(store->fileURL());
        // ASSERT_FALSE means a false result from the write is what these tests take as a
        // successful write.
        ASSERT_FALSE(AtomicFile::write(store->fileURL(), NoteJson::encodeNotes(disk)));
        store->pullFromDisk();
    }
    // The open note with its blocks replaced and a later date, as another computer would write it.
    Note remoteWith(const QList<Block>& blocks) const {
        Note remote = note();
        remote.blocks = blocks;
        // One minute in the future makes this copy the later edit, so it wins the merge.
        remote.updated = Dates::now() + 60;
        return remote;
    }
    QString textOf(const QUuid& block) const {
        BlockTextEditor* editor = document()->textEditor(block);
        return editor ? editor->textView()->toPlainText() : QString();
    }
    // Whether the caret of the focused text view lies inside the visible part of the document.
    bool caretShows() const {
        auto* view = qobject_cast<NimbralTextView*>(QApplication::focusWidget());
        // False when focus is outside this document, for example in the slash menu or on no text
        // view.
        if (!view || !document() || !document()->isAncestorOf(view)) return false;
        const QRect caret = view->cursorRect();
        // The caret rectangle is moved from the text view's viewport into the document's viewport
        // before it is compared with what shows.
        const QRect shown(view->viewport()->mapTo(document()->viewport(), caret.topLeft()), caret.size());
        return document()->viewport()->rect().contains(shown);
    }
    bool showsWhole(QWidget* widget) const {
        const QRect shown(widget->mapTo(document()->viewport(), QPoint()), widget->size());
        return document()->viewport()->rect().contains(shown);
    }

    QUuid noteID;
};

TEST_F(DocumentEditing, aBoardInsertedIntoAFreshNoteSitsBetweenTheTitleAndAnEmptyBlock) {
    // Focus is in the title of a fresh one-block note, so the board goes after it and an empty
    // text block follows.
    BlockInsertion::insertAfterFocus(*store, BlockKind::board);
    settle();
    ASSERT_EQ(kinds(), (QList<BlockKind>{BlockKind::text, BlockKind::board, BlockKind::text}));
    const Block board = note().blocks[1];
    EXPECT_EQ(board.columns.size(), 3);
    BlockView* frame = document()->blockView(board.id);
    ASSERT_TRUE(frame);
    // A new board has three columns and starts 300 pixels tall, the height the resize test drags
    // from.
    EXPECT_EQ(frame->embedded()->height(), 300);
    ASSERT_TRUE(frame->resizeHandle());
    ASSERT_TRUE(textView(2));
    EXPECT_TRUE(waitUntil([&] { return textView(2)->hasFocus(); })) << "typing goes on below the new block";
}

TEST_F(DocumentEditing, insertingAtTheCaretSplitsTheTextBlock) {
    struct Case {
        QString text;
        int caret;
        QString kept;
        QString tail;
    };
    // For "ab\ncd" at 3 the line break at the split is dropped, giving "ab" and "cd". At 6 in
    // "ab\ncd\n" the trailing break is dropped, and the tail is empty.
    for (const Case& c : {Case{"ab\ncd", 3, "ab", "cd"}, Case{"ab\ncd", 5, "ab\ncd", ""},
                          Case{"ab\ncd\n", 6, "ab\ncd", ""}, Case{"ab\ncd", 0, "", "ab\ncd"}}) {
        // Calling SetUp again opens a fresh note in the same window, so each case starts from a
        // one-block title.
        SetUp(); // a fresh note for each case
        titleView()->setPlainText(c.text);
        titleView()->setSelectedRange({c.caret, 0});
        BlockInsertion::insertAtCursor(*store, BlockKind::checklist);
        settle();
        const Note n = note();
        ASSERT_EQ(kinds(), (QList<BlockKind>{BlockKind::text, BlockKind::checklist, BlockKind::text}))
            << c.caret;
        EXPECT_EQ(n.blocks[0].preview, c.kept) << c.text.toStdString() << " at " << c.caret;
        EXPECT_EQ(n.blocks[2].preview, c.tail) << c.text.toStdString() << " at " << c.caret;
        // The cut text is not left on the title's undo stack, because undoing it would bring back
        // text that now lives in the new block.
        EXPECT_TRUE(textView(0)->undoActionName().isEmpty()) << "the cut cannot be undone into the new block";
    }
}

TEST_F(DocumentEditing, theBlockMenuMovesWithinTheDocumentAndRemoves) {
    BlockInsertion::insertAfterFocus(*store, BlockKind::drawing);
    settle();
    const QUuid drawing = note().blocks[1].id;
    BlockView* frame = document()->blockView(drawing);
    // The drawing starts at index 1 after the title. One Move Up puts it first, and a second Move
    // Up must change nothing.
    menuAction(frame, "Move Up")->trigger();
    settle();
    EXPECT_EQ(kinds(), (QList<BlockKind>{BlockKind::drawing, BlockKind::text, BlockKind::text}));
    const QList<Block> atTop = note().blocks;
    menuAction(frame, "Move Up")->trigger();
    EXPECT_EQ(note().blocks, atTop) << "the first block cannot go up";
    EXPECT_EQ(document()->blockView(drawing), frame) << "moving keeps the block's view";

    // Two Move Downs carry it from the top to the last place. No settle runs between them, so the
    // second works on the store as the first left it.
    menuAction(frame, "Move Down")->trigger();
    menuAction(frame, "Move Down")->trigger();
    settle();
    EXPECT_EQ(kinds(), (QList<BlockKind>{BlockKind::text, BlockKind::text, BlockKind::drawing}));
    const QList<Block> atBottom = note().blocks;
    menuAction(frame, "Move Down")->trigger();
    EXPECT_EQ(note().blocks, atBottom) << "the last block cannot go down";

    menuAction(frame, "Remove")->trigger();
    settle();
    EXPECT_EQ(kinds(), (QList<BlockKind>{BlockKind::text, BlockKind::text}));
    // After Remove the document no longer holds any widget for the block's id.
    EXPECT_FALSE(document()->blockWidget(drawing));
}

TEST_F(DocumentEditing, backspaceInAnEmptyBlockAfterAStructuredBlockReturnsToTheTextAbove) {
    type("Plan");
    BlockInsertion::insertAfterFocus(*store, BlockKind::board);
    settle();
    BlockTextView* last = textView(2);
    last->setFocus();
    ASSERT_TRUE(waitUntil([&] { return last->hasFocus(); }));
    key(Qt::Key_Backspace);
    // The empty last text block is removed, and the caret goes up past the board to the end of
    // "Plan".
    ASSERT_TRUE(waitUntil([&] { return titleView()->hasFocus(); }));
    EXPECT_EQ(kinds(), (QList<BlockKind>{BlockKind::text, BlockKind::board}));
    EXPECT_EQ(titleView()->selectedRange().location, 4) << "the caret goes to the end of the text above";

    key(Qt::Key_End);
    // Nothing but the board lies below the title, so Down keeps the title focused.
    key(Qt::Key_Down);
    EXPECT_TRUE(titleView()->hasFocus()) << "no text block below the board to move to";
}

TEST_F(DocumentEditing, theCaretCrossesStructuredBlocksBetweenTextBlocks) {
    BlockInsertion::insertAfterFocus(*store, BlockKind::mindmap);
    settle();
    // Down from the title skips the mindmap and lands in the text block after it, and Up returns.
    key(Qt::Key_Down);
    ASSERT_TRUE(waitUntil([&] { return textView(2)->hasFocus(); }));
    key(Qt::Key_Up);
    EXPECT_TRUE(waitUntil([&] { return titleView()->hasFocus(); }));
}

// Typing keeps every key: a blank line typed after a line that reads as code, or after a plain
// line, stays in the text, in the title block as in the blocks after it.
TEST_F(DocumentEditing, aBlankLineTypedAfterAnyLineStays) {
    // Each case types a first line, Return, "a", two Returns and "b". The expected text keeps the
    // empty line whatever the first line looks like.
    const struct {
        const char* name;
        QString first;
        bool inTitleBlock;
    } cases[] = {
        {"code line, title block", "SELECT name FROM users WHERE id = 4;", true},
        {"plain line, title block", "Trip to the lake", true},
        {"code line, later block", "SELECT name FROM users WHERE id = 4;", false},
        {"plain line, later block", "Trip to the lake", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        BlockTextView* view = titleView();
        if (!c.inTitleBlock) {
            // Opening a title and an empty block lets the later-block cases type into block 1
            // instead of the title.
            openBlocks({textBlock("Title"), textBlock("")});
            view = textView(1);
            ASSERT_TRUE(view);
            view->setFocus();
            ASSERT_TRUE(waitUntil([&] { return view->hasFocus(); }));
        }
        type(c.first);
        key(Qt::Key_Return);
        type("a");
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        type("b");
        EXPECT_EQ(view->toPlainText().toStdString(), (c.first + "\na\n\nb").toStdString());
    }
}

// The document scrolls to keep the caret in sight, whatever moved it out of the window.
TEST_F(DocumentEditing, theNoteFollowsTheCaret) {
    const auto lines = [](int count) {
        QStringList out;
        for (int i = 1; i <= count; ++i)
            out.append(QStringLiteral("line %1").arg(i));
        return out.join(u'\n');
    };
    struct Journey {
        const char* name;
        std::function<void()> go;
    };
    // Four ways to push the caret past the bottom of a 640 by 480 window. Each must end with the
    // caret inside the visible part of the document.
    const Journey journeys[] = {
        {"typing past the bottom edge",
         [this] {
             for (int i = 0; i < 45; ++i) {
                 type(QStringLiteral("line %1").arg(i));
                 key(Qt::Key_Return);
             }
             type("last");
         }},
        {"a long paste",
         [&] {
             // Eighty lines in one paste are well taller than the window.
             QGuiApplication::clipboard()->setText(lines(80));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"arrowing into a block below the window",
         [&] {
             // Board and drawing between the two text blocks put "below" out of sight, so Down has
             // to build it and scroll to it.
             openBlocks(
                 {textBlock("top"), Block(BlockKind::board), Block(BlockKind::drawing), textBlock("below")});
             titleView()->setFocus();
             ASSERT_TRUE(waitUntil([&] { return titleView()->hasFocus(); }));
             key(Qt::Key_Down);
             ASSERT_TRUE(waitUntil([&] { return textView(3) && textView(3)->hasFocus(); }));
         }},
        {"Backspace into the block above",
         [&] {
             openBlocks(
                 {textBlock(lines(40)), Block(BlockKind::board), Block(BlockKind::drawing), textBlock("")});
             QScrollBar* bar = document()->verticalScrollBar();
             // The last block is not built until it scrolls into sight, so the wait keeps setting
             // the scroll bar to its maximum until textView(3) exists.
             ASSERT_TRUE(
                 waitUntil([&] { return textView(3); }, 5000, [&] { bar->setValue(bar->maximum()); }));
             textView(3)->setFocus();
             ASSERT_TRUE(waitUntil([&] { return textView(3)->hasFocus(); }));
             // Scrolling to the bottom again leaves the 40-line block above out of sight, so
             // Backspace must scroll back up to its end.
             bar->setValue(bar->maximum());
             key(Qt::Key_Backspace);
             ASSERT_TRUE(waitUntil([&] { return titleView()->hasFocus(); }));
         }},
    };
    for (const Journey& journey : journeys) {
        SCOPED_TRACE(journey.name);
        // SetUp runs inside the loop, so every journey starts with a fresh note.
        SetUp(); // a fresh note in a window of a laptop's height
        window->resize(640, 480);
        container->resize(640, 480);
        journey.go();
        EXPECT_TRUE(waitUntil([&] { return caretShows(); }));
    }
}

// A block inserted from the slash menu near the window's bottom edge shows, and so does the caret
// in the text after it.
TEST_F(DocumentEditing, aBlockInsertedNearTheBottomEdgeComesIntoSight) {
    window->resize(640, 480);
    container->resize(640, 480);
    // Eighteen lines bring the caret near the bottom edge of the 480-pixel window before the slash
    // command.
    for (int i = 0; i < 18; ++i) {
        type(QStringLiteral("line %1").arg(i));
        key(Qt::Key_Return);
    }
    ASSERT_TRUE(waitUntil([&] { return caretShows(); }));
    type("/board");
    ASSERT_TRUE(waitUntil([&] { return SlashMenu::shared().isOpen(); }));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return kinds().size() == 3 && textView(2) && textView(2)->hasFocus(); }));
    BlockView* inserted = document()->blockView(note().blocks[1].id);
    ASSERT_TRUE(inserted);
    // Both the inserted board and the caret in the text after it have to be shown in full.
    EXPECT_TRUE(waitUntil([&] { return caretShows() && showsWhole(inserted); }));
}

TEST_F(DocumentEditing, theResizeHandleKeepsTheHeightWithinItsBounds) {
    BlockInsertion::insertAfterFocus(*store, BlockKind::board);
    settle();
    const QUuid board = note().blocks[1].id;
    ResizeHandle* handle = document()->blockView(board)->resizeHandle();
    document()->ensureWidgetVisible(handle);
    struct Case {
        int drag;
        double height;
    };
    // From 300, a drag of -500 stops at 160 and +2000 stops at 1400. +5 at the top stays at 1400,
    // and -100 then gives 1300, which the later check on the embedded height relies on.
    for (const Case& c : {Case{-500, 160}, Case{+2000, 1400}, Case{+5, 1400}, Case{-100, 1300}}) {
        const QPoint start = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // The halfway move makes the drag arrive in steps, not in a single jump to the end point.
        QTest::mouseMove(handle, start + QPoint(0, c.drag / 2));
        QTest::mouseMove(handle, start + QPoint(0, c.drag));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, c.drag));
        EXPECT_EQ(note().blocks[1].height, c.height) << c.drag;
    }
    settle();
    EXPECT_EQ(document()->blockView(board)->embedded()->height(), 1300);
    EXPECT_EQ(handle->cursor().shape(), Qt::SizeVerCursor);
}

TEST_F(DocumentEditing, aStructuredBlockWritesBackOnlyRealChanges) {
    BlockInsertion::insertAfterFocus(*store, BlockKind::checklist);
    settle();
    BlockView* frame = document()->blockView(note().blocks[1].id);
    const BoundNote proxy = frame->proxy(NoteKind::checklist);
    QSignalSpy changes(store.get(), &NoteStore::notesChanged);
    // Saving first clears any pending save, so hasPendingSave below reflects only what the proxy
    // does.
    store->saveNow();

    // Setting the value the proxy already holds must neither signal a change nor schedule a save.
    proxy.set(proxy.get());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(store->hasPendingSave());

    Note edited = proxy.get();
    edited.checklist.append(ChecklistItem{QUuid::createUuid(), QStringLiteral("Milk"), false});
    // The proxy is told about a title change, but only the block's checklist is checked against
    // the store.
    edited.title = QStringLiteral("ignored");
    proxy.set(edited);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(note().blocks[1].checklist.size(), 1);
    EXPECT_TRUE(store->hasPendingSave());
}

TEST_F(DocumentEditing, aClickOnAStructuredBlockIsWhereTheNextBlockGoes) {
    BlockInsertion::insertAfterFocus(*store, BlockKind::drawing);
    BlockInsertion::insertAfterFocus(*store, BlockKind::board);
    settle();
    // title, board, text, drawing, text: the board went after the focused title.
    ASSERT_EQ(kinds(), (QList<BlockKind>{BlockKind::text, BlockKind::board, BlockKind::text,
                                         BlockKind::drawing, BlockKind::text}));
    BlockView* drawing = document()->blockView(note().blocks[3].id);
    document()->ensureWidgetVisible(drawing);
    // The click makes the drawing the place for the next insert, so the checklist lands right
    // after it at index 4.
    QTest::mouseClick(drawing->embedded(), Qt::LeftButton);
    BlockInsertion::insertAfterFocus(*store, BlockKind::checklist);
    EXPECT_EQ(note().blocks[4].kind, BlockKind::checklist);
}

TEST_F(DocumentEditing, aClickBelowTheBlocksContinuesTheDocument) {
    BlockInsertion::insertAfterFocus(*store, BlockKind::board);
    settle();
    DocumentEditor* doc = document();
    // Removing the trailing text block leaves the board last, with no text to type into below it.
    doc->remove(note().blocks[2].id);
    settle();
    ASSERT_EQ(kinds(), (QList<BlockKind>{BlockKind::text, BlockKind::board}));
    doc->ensureWidgetVisible(doc->endArea());
    // A click in the area below the last block appends a text block and focuses it.
    QTest::mouseClick(doc->endArea(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return textView(2) && textView(2)->hasFocus(); }));
    EXPECT_EQ(kinds(), (QList<BlockKind>{BlockKind::text, BlockKind::board, BlockKind::text}));
}

// What is typed lands in its own note, whatever replaces the editor before the write-back.
TEST_F(DocumentEditing, typingThenSwitchingOrDeletingNotesLosesNothing) {
    type("First words");
    const QUuid first = noteID;
    const QUuid second = store->add(NoteKind::text);
    // noteID is switched so titleView and note() follow the second note, which adding it has
    // opened.
    noteID = second;
    ASSERT_TRUE(
        waitUntil([&] { return container->noteEditor()->noteID() == second && titleView()->hasFocus(); }));
    type("Second");
    store->setSelectedID(first);
    ASSERT_TRUE(waitUntil([&] {
        return store->binding(first).get().blocks[0].rtfd && store->binding(second).get().blocks[0].rtfd;
    }));
    // The write-back delay plus a margin lets any late write land, so a write to the wrong note
    // would show.
    QTest::qWait(RichTextCoordinator::writeBackDelayMs + 100);
    EXPECT_EQ(store->binding(first).get().blocks[0].preview, QStringLiteral("First words"));
    EXPECT_EQ(store->binding(second).get().blocks[0].preview, QStringLiteral("Second"));
    EXPECT_EQ(RichTextEditor::load(*store->binding(second).get().blocks[0].rtfd)->string(),
              QStringLiteral("Second"));

    noteID = first;
    ASSERT_TRUE(waitUntil([&] { return titleView(); }));
    titleView()->setFocus();
    key(Qt::Key_End);
    type(" more");
    // The first note is deleted while " more" is still pending. That text must not reach the
    // second note.
    store->deleteNote(first);
    QTest::qWait(500);
    EXPECT_FALSE(store->binding(second).get().preview.contains(QStringLiteral("more")));
    EXPECT_EQ(store->binding(second).get().blocks[0].preview, QStringLiteral("Second"));
}

// The store's folder is outside the data folder, so it takes in what another computer writes there.
TEST_F(DocumentEditing, aPullWhileTypingKeepsTheTextAndTheCaret) {
    // After this save the file holds the open note as it was, and disk starts from that copy.
    store->saveNow();
    QList<Note> disk = store->notes();
    titleView()->setFocus();
    type("Typed here");
    NoteEditor* editor = container->noteEditor();

    // Another computer adds a note; the open one is as it was last saved.
    const Note elsewhere(NoteKind::text);
    disk.append(elsewhere);
    pull(disk);

    // The pulled note from elsewhere must be in the store after the merge.
    EXPECT_TRUE(std::any_of(store->notes().cbegin(), store->notes().cend(),
                            [&](const Note& n) { return n.id == elsewhere.id; }));
    EXPECT_EQ(note().blocks[0].preview, QStringLiteral("Typed here"));
    ASSERT_TRUE(note().blocks[0].rtfd);
    EXPECT_EQ(RichTextEditor::load(*note().blocks[0].rtfd)->string(), QStringLiteral("Typed here"))
        << "the pending text was written back before the merge";
    EXPECT_EQ(container->noteEditor(), editor) << "an unchanged note keeps its editor";
    // 10 is the length of "Typed here", so the caret is still where typing left it.
    EXPECT_EQ(titleView()->selectedRange().location, 10);
}

// The later edit of the whole note wins the merge; what was typed since the last save stays one
// Undo away.
TEST_F(DocumentEditing, aPullThatReplacesTheTextBeingTypedShowsItWithoutAStaleWrite) {
    titleView()->setFocus();
    // "Mine" is saved before the "x" typed at Home, so undo can bring back "xMine" after the pull.
    type("Mine");
    store->saveNow();
    QTest::keyClick(titleView(), Qt::Key_Home);
    type("x");
    BlockTextView* typedIn = titleView();

    // The remote copy keeps the block's id and is a minute later, so it wins and replaces "xMine".
    pull({remoteWith({retexted(note().blocks[0], QStringLiteral("From elsewhere"))})});
    EXPECT_EQ(titleView(), typedIn) << "the block keeps its view";
    EXPECT_TRUE(typedIn->hasFocus());
    EXPECT_EQ(typedIn->toPlainText(), QStringLiteral("From elsewhere"));
    EXPECT_EQ(typedIn->selectedRange().location, 1) << "the caret stays where it was";

    // Waiting out the write-back delay shows that the pending "xMine" was not written over the
    // pulled text.
    QTest::qWait(RichTextCoordinator::writeBackDelayMs + 200);
    EXPECT_EQ(note().blocks[0].preview, QStringLiteral("From elsewhere"));

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(typedIn->toPlainText(), QStringLiteral("xMine"));
    EXPECT_TRUE(waitUntil([&] { return note().blocks[0].preview == QStringLiteral("xMine"); }));
}

// Another computer changed the title block while this one was typing further down: the block
// being typed in keeps its view and its undo history, the changed one takes its new text in place.
TEST_F(DocumentEditing, aPullThatChangesAnotherBlockKeepsTheTypingAndItsUndo) {
    // A note with a title block and a body block, so the pull can change one block while the other
    // is being typed in.
    openBlocks({textBlock(QStringLiteral("Title")), textBlock(QStringLiteral("Body"))});
    const QList<Block> blocks = note().blocks;
    BlockTextView* title = titleView();
    BlockTextView* body = textView(1);
    ASSERT_TRUE(waitUntil([&] { return title->hasFocus(); })) << "a note opens with the caret in its title";
    body->setFocus();
    ASSERT_TRUE(waitUntil([&] { return body->hasFocus(); }));
    key(Qt::Key_End);
    type(" typed");
    ASSERT_TRUE(waitUntil([&] {
        return RichTextEditor::load(note().blocks[1].rtfd.value_or(QByteArray()))->string() == "Body typed";
    }));
    store->saveNow();

    // Only block 0 changes remotely. Block 1 is sent back as stored, with " typed" in it.
    pull(
        {remoteWith({retexted(note().blocks[0], QStringLiteral("Title from elsewhere")), note().blocks[1]})});
    EXPECT_EQ(textView(0), title);
    EXPECT_EQ(textView(1), body);
    EXPECT_EQ(title->toPlainText(), QStringLiteral("Title from elsewhere"));
    EXPECT_TRUE(body->hasFocus());
    // 10 is the length of "Body typed", so the caret in the untouched block stays at the end.
    EXPECT_EQ(body->selectedRange(), (TextRange{10, 0}));

    // The body's undo history outlives the pull, so undo removes " typed".
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(body->toPlainText(), QStringLiteral("Body"));
    EXPECT_TRUE(waitUntil([&] { return note().blocks[1].preview == QStringLiteral("Body"); }));
    EXPECT_EQ(note().blocks[0].preview, QStringLiteral("Title from elsewhere"));
}

TEST_F(DocumentEditing, aPullThatAddsAndRemovesBlocksShowsThemInTheNotesOrder) {
    Block checklist(BlockKind::checklist);
    openBlocks({textBlock(QStringLiteral("One")), checklist, textBlock(QStringLiteral("Three"))});
    const QList<Block> before = note().blocks;
    QWidget* one = document()->blockWidget(before[0].id);
    QWidget* three = document()->blockWidget(before[2].id);
    store->saveNow();

    const Block added = textBlock(QStringLiteral("Added elsewhere"));
    // The remote note drops the checklist and adds a new text block between the two kept ones.
    pull({remoteWith({before[0], added, before[2]})});
    const QList<Block> after = note().blocks;
    ASSERT_EQ(after.size(), 3);
    // Blocks kept by the merge keep the widgets they had.
    EXPECT_EQ(document()->blockWidget(before[0].id), one);
    EXPECT_EQ(document()->blockWidget(before[2].id), three);
    EXPECT_FALSE(document()->blockWidget(checklist.id));
    EXPECT_EQ(textOf(added.id), QStringLiteral("Added elsewhere"));
    const QLayout* column = document()->widget()->layout();
    // The widgets in the column layout must match the order of the blocks in the merged note.
    for (int i = 0; i < after.size(); ++i)
        EXPECT_EQ(column->itemAt(i)->widget(), document()->blockWidget(after[i].id)) << i;

    // The second pull swaps the two kept blocks and drops the added one. The widgets move, and
    // none is rebuilt.
    pull({remoteWith({after[2], after[0]})});
    EXPECT_EQ(column->itemAt(0)->widget(), three);
    EXPECT_EQ(column->itemAt(1)->widget(), one);
    EXPECT_FALSE(document()->blockWidget(added.id));

    // A block that comes back as another kind gets a view of that kind in its place.
    Block turned = after[0];
    // The block keeps its id but changes kind, so a checklist view replaces its text view in the
    // same place.
    turned.kind = BlockKind::checklist;
    pull({remoteWith({after[2], turned})});
    ASSERT_TRUE(document()->blockView(turned.id));
    EXPECT_EQ(column->itemAt(1)->widget(), document()->blockView(turned.id));
}

// A block whose stored text does not load shows its plain text, so the first key typed does not
// write the words away.
TEST_F(DocumentEditing, aBlockWhoseStoredTextDoesNotLoadShowsItsPlainText) {
    Note n = note();
    // These bytes are not a loadable stored text, so the view falls back to the block's preview.
    n.blocks[0].rtfd = QByteArray("not a stored text");
    n.blocks[0].preview = QStringLiteral("Kept words");
    store->binding(noteID).set(n);
    store->setSelectedID(std::nullopt);
    store->setSelectedID(noteID);
    ASSERT_TRUE(waitUntil([&] { return titleView(); }));
    EXPECT_EQ(titleView()->toPlainText(), QStringLiteral("Kept words"));
    titleView()->setFocus();
    key(Qt::Key_End);
    type("!");
    // Typing "!" after "Kept words" writes the whole text, not the "!" alone.
    EXPECT_EQ(note().blocks[0].preview, QStringLiteral("Kept words!"));
}

// A long note builds the blocks that show; the rest are built as they scroll into sight or the
// caret moves into them.
TEST_F(DocumentEditing, aLongNoteBuildsOnlyWhatShows) {
    Note n = note();
    n.blocks.clear();
    // Eighty four-line blocks are far taller than the window, so most of them are not built at
    // first.
    for (int i = 0; i < 80; ++i) {
        Block block(BlockKind::text);
        block.preview = QStringLiteral("Line one %1\nline two\nline three\nline four").arg(i);
        block.rtfd = RichTextEditor::data(StyledText(block.preview));
        n.blocks.append(block);
    }
    store->binding(noteID).set(n);
    store->setSelectedID(std::nullopt);
    store->setSelectedID(noteID);
    ASSERT_TRUE(waitUntil([&] { return document() && titleView(); }));
    const QList<Block> blocks = note().blocks;
    EXPECT_FALSE(document()->textEditor(blocks.last().id)) << "the last block waits";

    // Down from a built block into one that waits builds it and moves the caret there.
    const int waiting = int(std::find_if(blocks.cbegin(), blocks.cend(),
                                         [&](const Block& b) { return !document()->textEditor(b.id); }) -
                            blocks.cbegin());
    ASSERT_LT(waiting, blocks.size());
    BlockTextView* before = document()->textEditor(blocks[waiting - 1].id)->textView();
    before->setFocus();
    // The caret at the end puts it on the block's last line, so Down leaves the block.
    before->setSelectedRange({before->textLength(), 0});
    ASSERT_TRUE(waitUntil([&] { return before->hasFocus(); }));
    key(Qt::Key_Down);
    ASSERT_TRUE(document()->textEditor(blocks[waiting].id));
    EXPECT_TRUE(
        waitUntil([&] { return document()->textEditor(blocks[waiting].id)->textView()->hasFocus(); }));
    QScrollBar* bar = document()->verticalScrollBar();
    // The wait keeps scrolling to the bottom until the last block is built.
    EXPECT_TRUE(waitUntil([&] { return document()->textEditor(blocks.last().id); }, 5000,
                          [&] { bar->setValue(bar->maximum()); }));

    // Building views must not write anything to the note.
    EXPECT_EQ(note().blocks, blocks) << "building a view changes nothing stored";
}

// A checklist block edited in its view reaches the notes file, and a change from another computer
// shows in the open view.
TEST_F(DocumentEditing, aChecklistBlockRoundTripsThroughTheStoreAndItsFile) {
    BlockInsertion::insertAfterFocus(*store, BlockKind::checklist);
    settle();
    const QUuid block = note().blocks[1].id;
    auto* checklist = qobject_cast<ChecklistView*>(document()->blockView(block)->embedded());
    ASSERT_TRUE(checklist);
    checklist->entryField()->setFocus();
    QTest::keyClicks(checklist->entryField(), "Milk");
    // Return in the entry field adds "Milk" as the checklist's first item.
    QTest::keyClick(checklist->entryField(), Qt::Key_Return);
    ASSERT_EQ(note().blocks[1].checklist.size(), 1);
    store->saveNow();
    QFile file(store->fileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds this fixture's single note, decoded back with the checklist in block 1.
    const QList<Note> onDisk = NoteJson::decodeNotes(file.readAll()).value.value();
    ASSERT_EQ(onDisk.size(), 1);
    EXPECT_EQ(onDisk[0].blocks[1].checklist.value(0).text, "Milk");

    Note remote = onDisk[0];
    // The remote copy ticks Milk and adds Eggs, one minute later than the saved note.
    remote.blocks[1].checklist[0].done = true;
    remote.blocks[1].checklist.append(ChecklistItem{QUuid::createUuid(), "Eggs", false});
    remote.updated = Dates::now() + 60;
    letFileTimeAdvance(store->fileURL());
    ASSERT_FALSE(AtomicFile::write(store->fileURL(), NoteJson::encodeNotes({remote})));
    store->pullFromDisk();
    ASSERT_TRUE(waitUntil([&] { return document() && document()->blockView(block); }));
    auto* shown = qobject_cast<ChecklistView*>(document()->blockView(block)->embedded());
    // The same ChecklistView shows the two remote items, so it was not rebuilt.
    EXPECT_EQ(shown, checklist) << "the view is updated in place";
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rows().size(), 2);
    EXPECT_TRUE(shown->rows()[0]->item().done);
    EXPECT_EQ(shown->rows()[1]->item().text, "Eggs");
}

// Up out of the first row and down out of the entry field go to the text around the checklist.
TEST_F(DocumentEditing, theCaretLeavesAChecklistForTheTextAroundIt) {
    BlockInsertion::insertAfterFocus(*store, BlockKind::checklist);
    settle();
    auto* checklist = qobject_cast<ChecklistView*>(document()->blockView(note().blocks[1].id)->embedded());
    checklist->entryField()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return checklist->entryField()->hasFocus(); }));
    // Down from the entry field goes to the text block after the checklist, and Up goes to the
    // title above it.
    key(Qt::Key_Down);
    ASSERT_TRUE(waitUntil([&] { return textView(2)->hasFocus(); }));
    checklist->entryField()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return checklist->entryField()->hasFocus(); }));
    key(Qt::Key_Up);
    EXPECT_TRUE(waitUntil([&] { return titleView()->hasFocus(); }));
}

// Reduces commands to their titles so that a whole list can be compared in one line.
QStringList titles(const QList<SlashCommand>& commands) {
    QStringList out;
    for (const SlashCommand& c : commands)
        out.append(c.title);
    return out;
}

TEST(SlashMenuMatching, findsByTitleAnywhereAndByKeywordStart) {
    struct Case {
        QString query;
        QStringList titles;
    };
    const QStringList all = titles(SlashMenu::commands());
    // Fifteen commands. The empty query matches all of them, and this count is also used by the
    // menu test that clicks row 13.
    ASSERT_EQ(all.size(), 15);
    // The expected lists are compared in order, so the order of the matches is checked too. "zzz"
    // matches nothing, and "h2" matches Heading alone.
    for (const Case& c :
         {Case{"h2", {"Heading"}}, Case{"head", {"Title", "Heading", "Subheading"}}, Case{"zzz", {}},
          Case{"", all}, Case{"to", {"Checkbox", "Checklist", "Date", "Auto Format"}},
          Case{"che", {"Checkbox", "Checklist"}}})
        EXPECT_EQ(titles(SlashMenu::matching(c.query)), c.titles) << c.query.toStdString();
    EXPECT_EQ(titles(SlashMenu::matching("Code")).value(0), "Code");
}

using SlashMenuTyping = DocumentEditing;

TEST_F(SlashMenuTyping, opensOnlyAtTheStartOfAWordOutsideCode) {
    SlashMenu& menu = SlashMenu::shared();

    struct Case {
        QString before;
        bool opens;
    };
    // The slash opens the menu at the start of the text or after a space or tab. Right after "and"
    // it does not.
    for (const Case& c : {Case{"", true}, Case{"and ", true}, Case{"and\t", true}, Case{"and", false}}) {
        // Ctrl+A then Backspace empties the title before each case.
        QTest::keyClick(titleView(), Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        type(c.before);
        type("/");

        // A short 100 ms wait is enough to show that the menu did not open.
        EXPECT_EQ(waitUntil([&] { return menu.isOpen(); }, c.opens ? 2000 : 100), c.opens)
            << c.before.toStdString();
        key(Qt::Key_Escape);
        EXPECT_FALSE(menu.isOpen());
        EXPECT_EQ(titleView()->toPlainText(), c.before + "/") << "Escape leaves the slash";
    }
    QTest::keyClick(titleView(), Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    // Three backticks switch typing to a fixed-pitch font, so the next slash is taken as code
    // text.
    type("```");
    ASSERT_TRUE(titleView()->typingFontIsFixedPitch());
    type("/");
    QTest::qWait(50);
    EXPECT_FALSE(menu.isOpen()) << "a slash in code is code";
}

TEST_F(SlashMenuTyping, filtersAsTypedAndWrapsWithTheArrowKeys) {
    SlashMenu& menu = SlashMenu::shared();
    type("/head");
    ASSERT_TRUE(waitUntil([&] { return menu.isOpen(); }));
    EXPECT_EQ(titles(menu.items()), (QStringList{"Title", "Heading", "Subheading"}));
    EXPECT_TRUE(titleView()->hasFocus()) << "the panel never takes the keyboard";
    // Three rows of 32 pixels plus 12 give 108.
    EXPECT_EQ(menu.panel()->height(), 3 * 32 + 12);
    // Up from the first of three rows wraps to the last, and Down from the last wraps to the
    // first.
    key(Qt::Key_Up);
    EXPECT_EQ(menu.selected(), 2);
    key(Qt::Key_Down);
    EXPECT_EQ(menu.selected(), 0);

    // Backspace leaves "/hea", and Down selects row 1. Typing "d" keeps row 1 selected although
    // the filter changes.
    key(Qt::Key_Backspace);
    key(Qt::Key_Down);
    type("d");
    EXPECT_EQ(menu.selected(), 1) << "typing keeps the selection";
    // A space ends the filter and closes the menu, and the typed text stays as it was.
    type(" ");
    EXPECT_FALSE(menu.isOpen());
    EXPECT_EQ(titleView()->toPlainText(), "/head ");
}

TEST_F(SlashMenuTyping, returnRunsTheChosenCommandInPlaceOfTheSlashAndFilter) {
    SlashMenu& menu = SlashMenu::shared();
    type("Trip");
    key(Qt::Key_Return);
    type("/head");
    ASSERT_TRUE(waitUntil([&] { return menu.isOpen(); }));
    // Return runs Heading and removes the slash with its filter, leaving "Trip\n".
    key(Qt::Key_Return);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_EQ(titleView()->toPlainText(), "Trip\n");
    type("Day one");
    // Index 6 lies in "Day one", after the five characters of "Trip\n". It must be in the heading
    // font: 28 point and bold.
    const std::optional<FontDescription> font = titleView()->styledText().attributesAt(6).font;
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size, 28);
    EXPECT_EQ(font->weight, FontDescription::bold);

    key(Qt::Key_Return);
    type("/div");
    ASSERT_TRUE(waitUntil([&] { return menu.isOpen(); }));
    // Tab also runs the selected command. The divider inserts a line of 20 box-drawing characters
    // followed by a line break.
    key(Qt::Key_Tab);
    EXPECT_EQ(titleView()->toPlainText(), "Trip\nDay one\n" + QString(20, QChar(0x2500)) + "\n");
}

TEST_F(SlashMenuTyping, aBlockCommandSplitsTheBlockAtTheCaret) {
    SlashMenu& menu = SlashMenu::shared();
    titleView()->setPlainText("ab\ncd");
    // The caret at 3 is the start of "cd". Down then picks the second match, and the checklist
    // goes in at the split.
    titleView()->setSelectedRange({3, 0});
    type("/chec");
    ASSERT_TRUE(waitUntil([&] { return menu.isOpen(); }));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    settle();
    ASSERT_EQ(kinds(), (QList<BlockKind>{BlockKind::text, BlockKind::checklist, BlockKind::text}));
    EXPECT_EQ(note().blocks[0].preview, "ab");
    EXPECT_EQ(note().blocks[2].preview, "cd");
}

// A click on a drawing leaves the caret in the text; the block the slash menu inserts goes where
// the text is split, not after the drawing.
TEST_F(SlashMenuTyping, aBlockCommandAfterAClickOnAnotherBlockSplitsTheTextWithTheCaret) {
    openBlocks({textBlock("ab\ncd"), Block(BlockKind::drawing), textBlock("end")});
    titleView()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return titleView()->hasFocus(); }));
    settle();
    titleView()->setSelectedRange({3, 0});
    BlockView* drawing = document()->blockView(note().blocks[1].id);
    ASSERT_TRUE(drawing);
    document()->ensureWidgetVisible(drawing);
    // The click goes through the window at the drawing's centre, the way a real click arrives.
    const QPoint onDrawing = drawing->embedded()->mapTo(window.get(), drawing->embedded()->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onDrawing);
    ASSERT_TRUE(titleView()->hasFocus()) << "the drawing takes no keys";
    // The drawing leaves the title with focus and its caret at 3, so the slash command splits the
    // title there.
    ASSERT_EQ(titleView()->selectedRange(), (TextRange{3, 0}));

    type("/board");
    ASSERT_TRUE(waitUntil([&] { return SlashMenu::shared().isOpen(); }));
    key(Qt::Key_Return);
    settle();
    // The board goes in at the split in the title, and the drawing and "end" move down after the
    // "cd" part.
    ASSERT_EQ(kinds(), (QList<BlockKind>{BlockKind::text, BlockKind::board, BlockKind::text,
                                         BlockKind::drawing, BlockKind::text}));
    EXPECT_EQ(note().blocks[0].preview, "ab");
    EXPECT_EQ(note().blocks[2].preview, "cd");
    EXPECT_EQ(note().blocks[4].preview, "end");
}

TEST_F(SlashMenuTyping, aClickOnARowRunsItAndPointingSelectsIt) {
    SlashMenu& menu = SlashMenu::shared();
    type("/");
    ASSERT_TRUE(waitUntil([&] { return menu.isOpen(); }));
    EXPECT_EQ(menu.items().size(), 15);
    // Fifteen items show eight rows: 8 * 32 + 12 = 268 pixels.
    EXPECT_EQ(menu.panel()->height(), 8 * 32 + 12);
    QWidget* date = menu.panel()->row(13);
    ASSERT_TRUE(date);
    // A click runs row 13 right away. The menu closes, the slash goes, and the text gains the
    // current year.
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_FALSE(titleView()->toPlainText().startsWith("/"));
    EXPECT_TRUE(titleView()->toPlainText().contains(QString::number(QDate::currentDate().year())));
}

} // namespace
