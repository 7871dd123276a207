/*
 * Checks BoardEdits' list operations on columns and cards, built from short "title:card,card"
 * descriptions by board and read back by written so each result compares as one string list. Cards
 * and columns are looked up by their text, and a text that matches nothing gives a fresh random
 * id, which is how the tables reach missing cards, columns and targets. The BoardMove table runs
 * moveCard on one fixed three-column board and also checks that the returned flag agrees with
 * whether the columns really changed.
 */
#include "blocks/BoardEdits.h"

#include <gtest/gtest.h>

namespace nimbral {
namespace {

// Columns written as "title:card,card"; cards are named by their text.
QList<BoardColumn> board(const QStringList& described) {
    QList<BoardColumn> columns;
    for (const QString& column : described) {
        // Everything before the first colon is the title and everything after it the cards:
        // "one:A,B" makes column "one" with cards A and B, and SkipEmptyParts makes "three:" a
        // column with no cards.
        BoardColumn made{QUuid::createUuid(), column.section(u':', 0, 0), {}};
        for (const QString& card : column.section(u':', 1).split(u',', Qt::SkipEmptyParts))
            made.cards.append({QUuid::createUuid(), card, 0});
        columns.append(made);
    }
    return columns;
}

QStringList written(const QList<BoardColumn>& columns) {
    QStringList result;
    for (const BoardColumn& column : columns) {
        QStringList cards;
        for (const BoardCard& card : column.cards)
            cards.append(card.text);
        result.append(column.title + u':' + cards.join(u','));
    }
    return result;
}

QUuid cardId(const QList<BoardColumn>& columns, const QString& text) {
    for (const BoardColumn& column : columns)
        for (const BoardCard& card : column.cards)
            if (card.text == text) return card.id;
    // A text no card has yields a new id, so the move is asked about a card the board does not
    // hold.
    return QUuid::createUuid();
}

QUuid columnId(const QList<BoardColumn>& columns, const QString& title) {
    for (const BoardColumn& column : columns)
        if (column.title == title) return column.id;
    return QUuid::createUuid();
}

struct CardMove {
    const char* card;
    const char* column;
    const char* before; // empty: the column's empty area
    QStringList expected;
};

class BoardMove : public testing::TestWithParam<CardMove> {};

TEST_P(BoardMove, putsTheCardBeforeItsTargetOrAtTheEnd) {
    QList<BoardColumn> columns = board({"one:A,B,C", "two:X,Y", "three:Z"});
    // The untouched copy lets the test tell a real change from a reported one.
    const QList<BoardColumn> before = columns;
    const CardMove& c = GetParam();
    const std::optional<QUuid> target =
        *c.before ? std::optional<QUuid>(cardId(columns, c.before)) : std::nullopt;
    const bool changed =
        BoardEdits::moveCard(columns, cardId(columns, c.card), columnId(columns, c.column), target);
    EXPECT_EQ(written(columns), c.expected);
    EXPECT_EQ(changed, columns != before);
}

// A before B in its own column, or A before itself, keeps the order; an unknown target such as
// "gone" appends Y at the end of three; an unknown card or column changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, BoardMove,
                         testing::Values(CardMove{"A", "two", "X", {"one:B,C", "two:A,X,Y", "three:Z"}},
                                         CardMove{"A", "two", "", {"one:B,C", "two:X,Y,A", "three:Z"}},
                                         CardMove{"A", "one", "C", {"one:B,A,C", "two:X,Y", "three:Z"}},
                                         CardMove{"C", "one", "A", {"one:C,A,B", "two:X,Y", "three:Z"}},
                                         CardMove{"A", "one", "A", {"one:A,B,C", "two:X,Y", "three:Z"}},
                                         CardMove{"A", "one", "B", {"one:A,B,C", "two:X,Y", "three:Z"}},
                                         CardMove{"Z", "one", "", {"one:A,B,C,Z", "two:X,Y", "three:"}},
                                         CardMove{"Y", "three", "gone", {"one:A,B,C", "two:X", "three:Z,Y"}},
                                         CardMove{"gone", "two", "X", {"one:A,B,C", "two:X,Y", "three:Z"}},
                                         CardMove{"A", "gone", "", {"one:A,B,C", "two:X,Y", "three:Z"}}));

TEST(BoardEdits, columnsAreAddedClearedAndDeleted) {
    QList<BoardColumn> columns = board({"one:A,B", "two:X"});
    // The new column goes last, titled "New Column" with no cards, and its id is returned.
    const QUuid added = BoardEdits::addColumn(columns);
    EXPECT_EQ(written(columns), QStringList({"one:A,B", "two:X", "New Column:"}));
    EXPECT_EQ(columns.last().id, added);

    EXPECT_TRUE(BoardEdits::clearCards(columns, columns[0].id));
    // Clearing an already empty column reports no change.
    EXPECT_FALSE(BoardEdits::clearCards(columns, columns[0].id));
    EXPECT_TRUE(BoardEdits::deleteColumn(columns, columns[1].id));
    // An id no column has is refused.
    EXPECT_FALSE(BoardEdits::deleteColumn(columns, QUuid::createUuid()));
    EXPECT_TRUE(BoardEdits::setTitle(columns, added, QStringLiteral("Later")));
    // Column one has been emptied and column two deleted, leaving "one" and the renamed added
    // column.
    EXPECT_EQ(written(columns), QStringList({"one:", "Later:"}));
}

TEST(BoardEdits, cardsAreAddedEditedRecolouredAndDeleted) {
    QList<BoardColumn> columns = board({"one:A", "two:"});
    // addCard returns an optional id; the card it appends has empty text and colour index 0, and
    // an unknown column gives an empty optional.
    const auto added = BoardEdits::addCard(columns, columns[1].id);
    ASSERT_TRUE(added);
    EXPECT_EQ(columns[1].cards, QList<BoardCard>({BoardCard{*added, {}, 0}}));
    EXPECT_FALSE(BoardEdits::addCard(columns, QUuid::createUuid()));

    EXPECT_TRUE(BoardEdits::setCardText(columns, *added, QStringLiteral("new")));
    EXPECT_TRUE(BoardEdits::setCardColor(columns, *added, 5));
    // Setting the colour it already has reports no change.
    EXPECT_FALSE(BoardEdits::setCardColor(columns, *added, 5));
    EXPECT_EQ(columns[1].cards[0].colorIndex, 5);
    // A card is deleted only from the column it is said to be in.
    EXPECT_FALSE(BoardEdits::deleteCard(columns, columns[0].id, *added));
    EXPECT_TRUE(BoardEdits::deleteCard(columns, columns[1].id, *added));
    EXPECT_EQ(written(columns), QStringList({"one:A", "two:"}));
}

} // namespace
} // namespace nimbral
