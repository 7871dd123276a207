/*
 * Drives ChecklistView with synthetic Qt key, mouse and drop events against a checklist note the
 * fixture holds, reading it back as item texts with '*' for done. The view reads and writes stored
 * through a BoundNote whose writer counts writes, so a test can show that refused input writes
 * nothing. Row widgets are looked up by item id from stored, and tests compare widget pointers to
 * show that toggles, moves and reload keep existing rows. Moving past the first or last row is
 * offered to the host through onNavigate, whose answer decides whether focus leaves.
 */
#include "blocks/ChecklistView.h"

#include "blocks/ChecklistHeader.h"
#include "blocks/ChecklistRow.h"
#include "blocks/DropText.h"
#include "model/Uuid.h"
#include "support/Wait.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

// A checklist note held by the test, shown in a checklist view bound to it.
class ChecklistViewTest : public testing::Test {
protected:
    void open(const QStringList& texts, bool embedded = true) {
        for (const QString& text : texts)
            stored.checklist.append({QUuid::createUuid(), QString(text).remove(u'*'), text.endsWith(u'*')});
        view = std::make_unique<ChecklistView>(bound(), embedded);
        // An embedded view is sized to its own height hint, while a stand-alone one gets a fixed
        // 500 pixels.
        view->resize(400, embedded ? view->sizeHint().height() : 500);
        view->show();
        view->activateWindow();
        // The window must be active for focus checks and key clicks to reach its fields.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    BoundNote bound() {
        return {[this] { return stored; },
                [this](const Note& note) {
                    stored = note;
                    ++writes;
                }};
    }

    QStringList texts() const {
        QStringList result;
        for (const ChecklistItem& item : stored.checklist)
            result.append(item.text + (item.done ? QStringLiteral("*") : QString()));
        return result;
    }

    // The index is into stored's current order, so it follows reordering.
    ChecklistRow* row(qsizetype index) const { return view->row(stored.checklist[index].id); }

    bool focused(QWidget* widget) const {
        // Focus changes are delivered through the event loop, so this polls until the widget has
        // focus or the wait gives up.
        return test::waitUntil([&] { return QApplication::focusWidget() == widget; });
    }

    Note stored{NoteKind::checklist};
    int writes = 0;
    std::unique_ptr<ChecklistView> view;
};

struct EntryCase {
    QString typed;
    QStringList items;
    QString left; // what stays in the entry field
};

class ChecklistEntry : public ChecklistViewTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(ChecklistEntry, returnAddsTheTrimmedTextOrNothing) {
    open({"A"});
    view->entryField()->setFocus();
    QTest::keyClicks(view->entryField(), GetParam().typed);
    QTest::keyClick(view->entryField(), Qt::Key_Return);
    EXPECT_EQ(texts(), GetParam().items);
    EXPECT_EQ(view->entryField()->text(), GetParam().left);
    EXPECT_TRUE(view->entryField()->hasFocus());
}

// Blank input adds nothing and stays in the field; "  milk  " adds the trimmed "milk" and empties
// the field.
INSTANTIATE_TEST_SUITE_P(Cases, ChecklistEntry,
                         testing::Values(EntryCase{"   ", {"A"}, "   "},
                                         EntryCase{"  milk  ", {"A", "milk"}, ""}));

TEST_F(ChecklistViewTest, returnInARowWithTextInsertsAnEmptyRowAfterItAndFocusesIt) {
    open({"A", "C"});
    row(0)->field()->setFocus();
    // Return in a row that has text inserts an empty item just after it.
    QTest::keyClick(row(0)->field(), Qt::Key_Return);
    ASSERT_EQ(texts(), QStringList({"A", "", "C"}));
    ASSERT_TRUE(focused(row(1)->field()));

    // Return again on the new blank row adds nothing and moves to the entry field.
    QTest::keyClick(row(1)->field(), Qt::Key_Return);
    EXPECT_EQ(texts(), QStringList({"A", "", "C"}));
    EXPECT_TRUE(focused(view->entryField()));
}

TEST_F(ChecklistViewTest, tickingStrikesTheRowUpdatesProgressAndRebuildsNoOtherRow) {
    open({"A", "B", "C"});
    const QList<ChecklistRow*> before = view->rows();
    // A click on the done box toggles the item.
    QTest::mouseClick(row(1), Qt::LeftButton, {}, row(1)->doneRect().center());
    EXPECT_EQ(texts(), QStringList({"A", "B*", "C"}));
    // One toggle makes exactly one write.
    EXPECT_EQ(writes, 1);
    // The row widgets are the same objects, so the toggle rebuilt no row.
    EXPECT_EQ(view->rows(), before);
    EXPECT_TRUE(row(1)->field()->font().strikeOut());
    EXPECT_FALSE(row(0)->field()->font().strikeOut());
    // The header counts done items over all items: one of three.
    EXPECT_EQ(view->header()->count()->text(), QStringLiteral("1/3"));

    QTest::mouseClick(row(1), Qt::LeftButton, {}, row(1)->doneRect().center());
    EXPECT_EQ(texts(), QStringList({"A", "B", "C"}));
    EXPECT_FALSE(row(1)->field()->font().strikeOut());
}

TEST_F(ChecklistViewTest, headerIsAbsentWhenEmptyAndGreenWhenAllDone) {
    open({});
    // With no items the header is hidden and focus starts in the entry field.
    EXPECT_FALSE(view->header()->isVisible());
    EXPECT_TRUE(focused(view->entryField()));
    QTest::keyClicks(view->entryField(), QStringLiteral("one"));
    QTest::keyClick(view->entryField(), Qt::Key_Return);
    EXPECT_TRUE(view->header()->isVisible());
    const QColor unfinished = view->header()->bar()->palette().color(QPalette::Highlight);
    QTest::mouseClick(row(0), Qt::LeftButton, {}, row(0)->doneRect().center());
    EXPECT_EQ(view->header()->count()->text(), QStringLiteral("1/1"));
    EXPECT_EQ(view->header()->bar()->value(), view->header()->bar()->maximum());
    // Once every item is done the bar is full and its highlight colour changes.
    EXPECT_NE(view->header()->bar()->palette().color(QPalette::Highlight), unfinished);
}

TEST_F(ChecklistViewTest, hideCompletedHidesTickedRowsButKeepsTheirItems) {
    open({"A", "B"});
    // The test relies on "Hide completed" being the first header action.
    QAction* hide = view->header()->menu()->actions().at(0);
    ASSERT_EQ(hide->text(), QStringLiteral("Hide completed"));
    hide->trigger();
    EXPECT_TRUE(stored.hideCompleted);
    QTest::mouseClick(row(0), Qt::LeftButton, {}, row(0)->doneRect().center());
    EXPECT_FALSE(row(0)->isVisible());
    EXPECT_TRUE(row(1)->isVisible());
    EXPECT_EQ(texts(), QStringList({"A*", "B"}));
    // The hidden item still exists in the note and in its plain text.
    EXPECT_TRUE(stored.plainText().contains(QStringLiteral("A")));
    hide->trigger();
    EXPECT_TRUE(row(0)->isVisible());
}

TEST_F(ChecklistViewTest, headerMenuRegroupsUnchecksAndRemovesCompleted) {
    open({"A*", "B", "C*", "D"});
    const auto action = [&](const QString& text) {
        for (QAction* action : view->header()->menu()->actions())
            if (action->text() == text) return action;
        return static_cast<QAction*>(nullptr);
    };
    action(QStringLiteral("Move completed to bottom"))->trigger();
    EXPECT_EQ(texts(), QStringList({"B", "D", "A*", "C*"}));
    // After regrouping, each row widget sits at the same position as its item in stored.
    for (qsizetype i = 0; i < stored.checklist.size(); ++i)
        EXPECT_EQ(view->rows()[i]->id(), stored.checklist[i].id);
    action(QStringLiteral("Remove completed"))->trigger();
    EXPECT_EQ(texts(), QStringList({"B", "D"}));
    EXPECT_EQ(view->rows().size(), 2);
    // Ticking B and then unchecking all returns both items to not done.
    QTest::mouseClick(row(0), Qt::LeftButton, {}, row(0)->doneRect().center());
    action(QStringLiteral("Uncheck all"))->trigger();
    EXPECT_EQ(texts(), QStringList({"B", "D"}));
}

struct BackspaceCase {
    QStringList items;
    int row;
    QStringList after;
    int focusRow; // -1 for the entry field
    int caret;
};

class ChecklistBackspace : public ChecklistViewTest, public testing::WithParamInterface<BackspaceCase> {};

TEST_P(ChecklistBackspace, deletesAnEmptyRowOrJoinsTheRowAbove) {
    const BackspaceCase& c = GetParam();
    open(c.items);
    QLineEdit* field = row(c.row)->field();
    field->setFocus();
    field->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(texts(), c.after);
    if (c.focusRow < 0) {
        EXPECT_TRUE(focused(view->entryField()));
        return;
    }
    ASSERT_TRUE(focused(row(c.focusRow)->field()));
    EXPECT_EQ(row(c.focusRow)->field()->cursorPosition(), c.caret);
}

// An empty middle row goes and focus moves to the end of the row above, caret 2; an empty first
// row goes and focus lands on the next row at 0; a lone empty row leaves focus in the entry field;
// "cd" joins "ab" with the caret at the join; backspace at the start of the first row with text
// changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ChecklistBackspace,
                         testing::Values(BackspaceCase{{"ab", "", "c"}, 1, {"ab", "c"}, 0, 2},
                                         BackspaceCase{{"", "c"}, 0, {"c"}, 0, 0},
                                         BackspaceCase{{""}, 0, {}, -1, 0},
                                         BackspaceCase{{"ab", "cd"}, 1, {"abcd"}, 0, 2},
                                         BackspaceCase{{"ab", "cd"}, 0, {"ab", "cd"}, 0, 0}));

TEST_F(ChecklistViewTest, upAndDownMoveBetweenRowsAndLeaveThroughTheHost) {
    open({"A", "B"});
    QList<BlockNav> asked;
    bool hostTakes = false;
    // Each request to leave the list is recorded, and hostTakes decides whether the host accepts
    // it.
    view->onNavigate = [&](BlockNav nav) {
        asked.append(nav);
        return hostTakes;
    };
    row(0)->field()->setFocus();
    QTest::keyClick(row(0)->field(), Qt::Key_Down);
    EXPECT_TRUE(focused(row(1)->field()));
    QTest::keyClick(row(1)->field(), Qt::Key_Down);
    EXPECT_TRUE(focused(view->entryField()));
    QTest::keyClick(view->entryField(), Qt::Key_Down);
    EXPECT_EQ(asked, QList<BlockNav>({BlockNav::down}));
    EXPECT_TRUE(view->entryField()->hasFocus()); // the host declined: the caret stays

    QTest::keyClick(view->entryField(), Qt::Key_Up);
    EXPECT_TRUE(focused(row(1)->field()));
    QTest::keyClick(row(1)->field(), Qt::Key_Up);
    EXPECT_TRUE(focused(row(0)->field()));
    hostTakes = true;
    // From the first row, Up has no row left to go to and is passed to the host.
    QTest::keyClick(row(0)->field(), Qt::Key_Up);
    EXPECT_EQ(asked, QList<BlockNav>({BlockNav::down, BlockNav::up}));
}

TEST_F(ChecklistViewTest, droppingAnIdReordersAndBadPayloadsChangeNothing) {
    open({"A", "B", "C"});
    const auto dropItem = [](QWidget* target, const QString& payload) {
        return test::dropPayload(target, DragPayload::Kind::checklistItem, payload);
    };
    // A dropped onto C lands just before C.
    EXPECT_TRUE(dropItem(row(2), uuidString(stored.checklist[0].id)));
    EXPECT_EQ(texts(), QStringList({"B", "A", "C"}));
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_EQ(view->rows()[i]->id(), stored.checklist[i].id);

    const int writesBefore = writes;
    // A non-id string, plain text and a board-card payload are all refused.
    EXPECT_FALSE(dropItem(row(0), QStringLiteral("not an id")));
    EXPECT_FALSE(test::dropText(row(0), uuidString(stored.checklist[2].id))) << "a row takes no plain text";
    EXPECT_FALSE(test::dropPayload(row(0), DragPayload::Kind::boardCard, uuidString(stored.checklist[2].id)))
        << "nor a card";
    // An unknown id and a row dropped onto itself are accepted but write nothing, as the writes
    // count checks.
    EXPECT_TRUE(dropItem(row(0), uuidString(QUuid::createUuid())));
    EXPECT_TRUE(dropItem(row(1), uuidString(stored.checklist[1].id)));
    EXPECT_EQ(texts(), QStringList({"B", "A", "C"}));
    EXPECT_EQ(writes, writesBefore);
}

// A drop over a row's text field: a dragged row goes to the row under the field, which moves it and
// types nothing; text from another program goes into the field.
TEST_F(ChecklistViewTest, aRowDroppedOnAFieldMovesAndTextFromElsewhereIsTyped) {
    open({"alpha", "beta"});
    QLineEdit* alpha = row(0)->field();
    const std::unique_ptr<QMimeData> dragged(
        DragPayload::of(DragPayload::Kind::checklistItem, stored.checklist[1].id));
    EXPECT_TRUE(test::drop(alpha, *dragged));
    EXPECT_EQ(texts(), QStringList({"beta", "alpha"}));
    // The row under the field moved, and the field's text stays as it was.
    EXPECT_EQ(alpha->text(), "alpha");
    EXPECT_TRUE(test::dropText(alpha, QStringLiteral("milk")));
    // Only that the text now contains "milk" is checked, not where in the text it went.
    EXPECT_TRUE(alpha->text().contains("milk"));
}

TEST_F(ChecklistViewTest, reloadShowsAnOutsideChangeAndKeepsTheEditInProgress) {
    open({"A", "B", "C"});
    ChecklistRow* edited = row(1);
    edited->field()->setFocus();
    // Caret after "B", so the typed "ee" gives "Bee".
    edited->field()->setCursorPosition(1);
    QTest::keyClicks(edited->field(), QStringLiteral("ee"));
    ASSERT_EQ(texts(), QStringList({"A", "Bee", "C"}));

    // A sync pull ticks A, removes C and adds D.
    stored.checklist[0].done = true;
    stored.checklist.removeLast();
    stored.checklist.append({QUuid::createUuid(), QStringLiteral("D"), false});
    view->reload();

    EXPECT_EQ(view->rows().size(), 3);
    EXPECT_EQ(row(1), edited);
    EXPECT_TRUE(edited->field()->hasFocus());
    // Position 3 is the end of "Bee": reload kept the caret and focus of the edit in progress.
    EXPECT_EQ(edited->field()->cursorPosition(), 3);
    EXPECT_TRUE(row(0)->field()->font().strikeOut());
    // The added item D appears as a new third row.
    EXPECT_EQ(row(2)->field()->text(), QStringLiteral("D"));
    QTest::keyClicks(edited->field(), QStringLiteral("s"));
    EXPECT_EQ(texts(), QStringList({"A*", "Bees", "D"}));
}

TEST_F(ChecklistViewTest, embeddedListGrowsWithItsRows) {
    open({"A"});
    const int before = view->sizeHint().height();
    view->entryField()->setFocus();
    QTest::keyClicks(view->entryField(), QStringLiteral("B"));
    QTest::keyClick(view->entryField(), Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return view->sizeHint().height() > before; }));
    const int grown = view->sizeHint().height();
    QTest::mouseClick(row(0), Qt::LeftButton, {}, row(0)->doneRect().center());
    view->header()->menu()->actions().last()->trigger(); // "Remove completed"
    EXPECT_TRUE(test::waitUntil([&] { return view->sizeHint().height() < grown; }));
}

TEST_F(ChecklistViewTest, deleteButtonShowsOnlyWhileThePointerIsOverTheRow) {
    open({"A", "B"});
    ChecklistRow* target = row(0);
    // The delete cross's centre, in row coordinates.
    const QPoint cross = target->deleteRect().center();
    // Over the row first, so the pointer is known to have left it below.
    QTest::mouseMove(target, target->handleRect().center());
    ASSERT_TRUE(test::waitUntil([&] { return target->isHovered(); }));
    QTest::mouseMove(view->entryField());
    ASSERT_TRUE(test::waitUntil([&] { return !target->isHovered(); }));
    // The cross area drawn with the pointer away; the hovered drawing must differ from it.
    const QImage away = target->grab(target->deleteRect()).toImage();

    QTest::mouseMove(target, cross);
    ASSERT_TRUE(test::waitUntil([&] { return target->isHovered(); }));
    EXPECT_NE(target->grab(target->deleteRect()).toImage(), away);
    QTest::mouseClick(target, Qt::LeftButton, {}, cross);
    // Clicking the cross removes the row's item.
    EXPECT_EQ(texts(), QStringList({"B"}));
}

} // namespace
} // namespace nimbral
