/*
 * Drives BoardView with synthetic Qt mouse and key events against a board note the fixture holds,
 * reading it back as "title:card,card" lines. The view reads and writes stored through two
 * lambdas, and the writer counts each write so a test can show that refused input wrote nothing.
 * Drops go through the DropText helpers with a boardCard payload, while changes from outside are
 * made to stored directly and shown by calling reload. Parameterised cases at the end build single
 * card views to check how tints wrap and how card height is capped.
 */
#include "blocks/BoardView.h"

#include "blocks/AddColumnButton.h"
#include "blocks/BoardCardView.h"
#include "blocks/BoardColumnView.h"
#include "blocks/BoardText.h"
#include "blocks/DropText.h"
#include "model/Uuid.h"
#include "support/Wait.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

// A board note held by the test, shown in a board view bound to it.
class BoardViewTest : public testing::Test {
protected:
    // Columns written as "title:card,card".
    void open(const QStringList& described, QSize size = {900, 400}) {
        // An empty description leaves stored.columns as the Note constructor made them, which is
        // how the default board is tested.
        if (!described.isEmpty()) stored.columns.clear();
        for (const QString& column : described) {
            BoardColumn made{QUuid::createUuid(), column.section(u':', 0, 0), {}};
            for (const QString& card : column.section(u':', 1).split(u',', Qt::SkipEmptyParts))
                made.cards.append({QUuid::createUuid(), card, 0});
            stored.columns.append(made);
        }
        // Every write the view makes replaces the stored note and bumps writes.
        view = std::make_unique<BoardView>(BoundNote{[this] { return stored; },
                                                     [this](const Note& note) {
                                                         stored = note;
                                                         ++writes;
                                                     }});
        view->resize(size);
        view->show();
        view->activateWindow();
        // Waiting for the window to become active lets focus and key events reach its fields.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    QStringList written() const { return test::boardText(stored); }

    BoardCardView* card(int column, int index) const {
        // Widgets are found through ids read from stored, so an index always follows the model's
        // current order after a move.
        return view->card(stored.columns[column].cards[index].id);
    }
    BoardColumnView* column(int index) const { return view->column(stored.columns[index].id); }

    // Gives null when no action has that label; callers trigger the result directly.
    QAction* action(QMenu* menu, const QString& text) const {
        for (QAction* action : menu->actions())
            if (action->text() == text) return action;
        return nullptr;
    }

    Note stored{NoteKind::board};
    int writes = 0;
    std::unique_ptr<BoardView> view;
};

TEST_F(BoardViewTest, aNewBoardShowsThreeEmptyColumnsAndTheAddColumnButton) {
    open({});
    ASSERT_EQ(view->columns().size(), 3);
    QStringList titles;
    for (BoardColumnView* shown : view->columns()) {
        titles.append(shown->titleField()->text());
        EXPECT_TRUE(shown->cards().isEmpty());
        EXPECT_TRUE(shown->addCardButton()->isVisible());
        EXPECT_EQ(shown->count()->text(), QStringLiteral("0"));
    }
    EXPECT_EQ(titles, QStringList({"To Do", "In Progress", "Done"}));
    // Both corners are mapped into the view's coordinates so their x positions compare across
    // different parent widgets.
    const QPoint addAt = view->addColumnButton()->mapTo(view.get(), QPoint());
    const QPoint lastAt = view->columns().last()->mapTo(view.get(), QPoint());
    EXPECT_GT(addAt.x(), lastAt.x());

    // One click appends a fourth column titled "New Column" and a view for it.
    QTest::mouseClick(view->addColumnButton(), Qt::LeftButton);
    EXPECT_EQ(written(), QStringList({"To Do:", "In Progress:", "Done:", "New Column:"}));
    EXPECT_EQ(view->columns().size(), 4);
}

// A card's drag as the program makes it.
bool dropCard(QWidget* target, const QString& payload) {
    // The payload is built as the program's own card drag, not as plain text.
    return test::dropPayload(target, DragPayload::Kind::boardCard, payload);
}

TEST_F(BoardViewTest, droppingACardMovesItAndKeepsEveryCardWidget) {
    open({"one:A,B", "two:X,Y"});
    BoardCardView* moved = card(0, 0);
    BoardCardView* target = card(1, 0);
    const QList<BoardCardView*> others = {card(0, 1), card(1, 1)};

    // Card A dropped onto X lands just before X in column two.
    EXPECT_TRUE(dropCard(target, uuidString(moved->id())));
    EXPECT_EQ(written(), QStringList({"one:B", "two:A,X,Y"}));
    // The same widget objects are reused in the new order, so no card view was rebuilt by the
    // move.
    EXPECT_EQ(column(1)->cards(), QList<BoardCardView*>({moved, target, others[1]}));
    EXPECT_EQ(column(0)->cards(), QList<BoardCardView*>({others[0]}));
    EXPECT_EQ(moved->column(), stored.columns[1].id);
    EXPECT_EQ(column(0)->count()->text(), QStringLiteral("1"));

    // The last card out of a column leaves it empty, and an empty area drop appends.
    EXPECT_TRUE(dropCard(column(1)->titleField()->parentWidget(), uuidString(others[0]->id())));
    EXPECT_EQ(written(), QStringList({"one:", "two:A,X,Y,B"}));
    EXPECT_TRUE(column(0)->cards().isEmpty());
}

TEST_F(BoardViewTest, badAndStalePayloadsChangeNothing) {
    open({"one:A,B,C"});
    const int before = writes;
    // A non-id string, an empty payload, plain text and a checklist-item payload are all refused,
    // so the drop reports false.
    EXPECT_FALSE(dropCard(card(0, 0), QStringLiteral("card A")));
    EXPECT_FALSE(dropCard(column(0), QString()));
    EXPECT_FALSE(test::dropText(card(0, 1), uuidString(card(0, 0)->id()))) << "a card takes no plain text";
    EXPECT_FALSE(
        test::dropPayload(column(0), DragPayload::Kind::checklistItem, uuidString(card(0, 0)->id())));
    // A well-formed but unknown id, a card onto itself and A onto B, where it already sits, are
    // accepted yet change nothing, as the writes count confirms.
    EXPECT_TRUE(dropCard(card(0, 0), uuidString(QUuid::createUuid())));
    EXPECT_TRUE(dropCard(card(0, 0), uuidString(card(0, 0)->id())));
    EXPECT_TRUE(dropCard(card(0, 1), uuidString(card(0, 0)->id())));
    EXPECT_EQ(written(), QStringList({"one:A,B,C"}));
    EXPECT_EQ(writes, before);

    // A card deleted meanwhile, by a sync pull, is dropped to no effect.
    const QString stale = uuidString(card(0, 2)->id());
    // The card is removed from stored directly and reload makes the view catch up, leaving the
    // dragged id pointing at no card.
    stored.columns[0].cards.removeLast();
    view->reload();
    EXPECT_TRUE(dropCard(card(0, 0), stale));
    EXPECT_EQ(written(), QStringList({"one:A,B"}));
}

TEST_F(BoardViewTest, columnMenuClearsKeepingTheColumnAndDeletesIt) {
    open({"one:A,B", "two:X"});
    action(column(0)->menu(), QStringLiteral("Clear cards"))->trigger();
    EXPECT_EQ(written(), QStringList({"one:", "two:X"}));
    EXPECT_EQ(view->columns().size(), 2);
    // An added card has empty text, which written() cannot show, so only the card count reveals
    // it.
    action(column(0)->menu(), QStringLiteral("Add card"))->trigger();
    EXPECT_EQ(written(), QStringList({"one:", "two:X"}));
    EXPECT_EQ(stored.columns[0].cards.size(), 1);
    action(column(0)->menu(), QStringLiteral("Delete column"))->trigger();
    EXPECT_EQ(written(), QStringList({"two:X"}));
    EXPECT_EQ(view->columns().size(), 1);
}

TEST_F(BoardViewTest, cardsAreAddedAndWrittenInPlace) {
    open({"one:", "two:X"});
    QTest::mouseClick(column(0)->addCardButton(), Qt::LeftButton);
    ASSERT_EQ(stored.columns[0].cards.size(), 1);
    EXPECT_EQ(stored.columns[0].cards[0].colorIndex, 0);
    BoardCardView* added = card(0, 0);
    // The new card must be laid out with a real height before its editor and focus are checked.
    ASSERT_TRUE(test::waitUntil([&] { return added->isVisible() && added->height() > 0; }));
    ASSERT_NE(added->editor(), nullptr) << "a new card opens for writing";
    ASSERT_TRUE(test::waitUntil([&] { return added->editor()->hasFocus(); }));
    QTest::keyClicks(added->editor(), QStringLiteral("milk"));
    EXPECT_EQ(written(), QStringList({"one:milk", "two:X"}));

    // A change from elsewhere to another card leaves the edit open where it was.
    stored.columns[1].cards[0].text = QStringLiteral("X2");
    view->reload();
    ASSERT_EQ(card(0, 0), added);
    ASSERT_NE(added->editor(), nullptr);
    EXPECT_TRUE(added->editor()->hasFocus());
    // Position 4 is just after "milk", so reload kept the caret where typing left it.
    EXPECT_EQ(added->editor()->textCursor().position(), 4);
    QTest::keyClicks(added->editor(), QStringLiteral("s"));
    EXPECT_EQ(written(), QStringList({"one:milks", "two:X2"}));

    QTest::keyClick(added->editor(), Qt::Key_Escape);
    EXPECT_EQ(added->editor(), nullptr);
}

TEST_F(BoardViewTest, titlesAreEditedInPlace) {
    open({"one:"});
    QLineEdit* title = column(0)->titleField();
    title->setFocus();
    // end(false) moves the caret to the end without selecting, so the typed text appends rather
    // than replaces.
    title->end(false);
    QTest::keyClicks(title, QStringLiteral(" more"));
    EXPECT_EQ(written(), QStringList({"one more:"}));
}

TEST_F(BoardViewTest, theCardMenuShowsOnlyOnHoverAndRecolours) {
    open({"one:A,B"});
    BoardCardView* target = card(0, 0);
    const QPoint dots = target->menuRect().center();
    // Over the card first, so the pointer is known to have left it below.
    QTest::mouseMove(target, target->handleRect().center());
    ASSERT_TRUE(test::waitUntil([&] { return target->isHovered(); }));
    QTest::mouseMove(column(0)->titleField());
    ASSERT_TRUE(test::waitUntil([&] { return !target->isHovered(); }));
    // The menu area drawn while the pointer is away; the hovered drawing must differ from it,
    // showing the dots appear only on hover.
    const QImage away = target->grab(target->menuRect()).toImage();

    QTest::mouseMove(target, dots);
    ASSERT_TRUE(test::waitUntil([&] { return target->isHovered(); }));
    EXPECT_NE(target->grab(target->menuRect()).toImage(), away);
    QTest::mouseClick(target, Qt::LeftButton, {}, dots);
    ASSERT_NE(target->menu(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return target->menu()->isVisible(); }));
    QStringList labels;
    for (QAction* action : target->menu()->actions())
        labels.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // Eight colours, a separator, then delete; "Blue" is the sixth entry, matching the colour
    // index 5 checked below.
    EXPECT_EQ(labels, QStringList({"Gray", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink", "-",
                                   "Delete card"}));
    action(target->menu(), QStringLiteral("Blue"))->trigger();
    target->menu()->close();
    EXPECT_EQ(stored.columns[0].cards[0].colorIndex, 5);
    // A coloured card's tint is drawn at alpha 0.22, while gray, index 0, uses 0.12 as the tint
    // cases show.
    EXPECT_NEAR(target->tint().alphaF(), 0.22, 0.001);

    QTest::mouseClick(target, Qt::LeftButton, {}, dots);
    action(target->menu(), QStringLiteral("Delete card"))->trigger();
    EXPECT_EQ(written(), QStringList({"one:B"}));
}

struct TintCase {
    qint64 stored;
    qint64 drawnAs;
    float alpha;
};

class BoardCardTint : public testing::TestWithParam<TintCase> {};

TEST_P(BoardCardTint, wrapsTheIndexAndLightensGray) {
    const TintCase& c = GetParam();
    // Cards are built alone with an empty second argument, outside any board or column.
    const BoardCardView stored({QUuid::createUuid(), {}, c.stored}, {});
    const BoardCardView expected({QUuid::createUuid(), {}, c.drawnAs}, {});
    EXPECT_EQ(stored.tint().rgb(), expected.tint().rgb());
    EXPECT_NEAR(stored.tint().alphaF(), c.alpha, 0.001);
}

// Index 11 draws as 3 and 8 as 0, and -3 also draws as 3; only the gray index 0 gets the lighter
// alpha 0.12.
INSTANTIATE_TEST_SUITE_P(Cases, BoardCardTint,
                         testing::Values(TintCase{0, 0, 0.12f}, TintCase{5, 5, 0.22f}, TintCase{-3, 3, 0.22f},
                                         TintCase{11, 3, 0.22f}, TintCase{8, 0, 0.12f}));

TEST(BoardCardHeight, growsWithItsTextUpToTwelveLines) {
    const auto heightOf = [](int lines) {
        QStringList text;
        for (int line = 0; line < lines; ++line)
            text.append(QStringLiteral("line"));
        // Each text is that many lines of "line" joined by newlines, measured at a width of 230.
        return BoardCardView({QUuid::createUuid(), text.join(u'\n'), 0}, {}).heightForWidth(230);
    };
    EXPECT_LT(heightOf(1), heightOf(2));
    EXPECT_LT(heightOf(11), heightOf(12));
    // Thirty lines measure the same as twelve, so height stops growing at twelve lines.
    EXPECT_EQ(heightOf(12), heightOf(30));
}

TEST_F(BoardViewTest, manyColumnsScrollSideways) {
    open({"a:", "b:", "c:", "d:", "e:", "f:"}, {600, 300});
    // Six columns cannot fit in 600 pixels, and the scroll range is only known after layout, hence
    // the wait.
    EXPECT_TRUE(test::waitUntil([&] { return view->scrollArea()->horizontalScrollBar()->maximum() > 0; }));
}

} // namespace
} // namespace nimbral
