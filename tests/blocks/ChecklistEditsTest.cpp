/*
 * Exercises ChecklistEdits' list operations and ChecklistProgress on item lists written as short
 * names, where a trailing '*' marks a done item both when building with items and when reading
 * back with names. idOf gives a fresh id for a text no item has, so the cases named "gone" reach
 * absent items and targets. Each operation returns whether it changed the list, or the new item's
 * id, and the tests check that result alongside the order it leaves.
 */
#include "blocks/ChecklistEdits.h"

#include "blocks/ChecklistProgress.h"

#include <gtest/gtest.h>

namespace nimbral {
namespace {

// Items named by single letters; a trailing '*' marks a done item.
QList<ChecklistItem> items(const QStringList& names) {
    QList<ChecklistItem> list;
    for (const QString& name : names)
        list.append({QUuid::createUuid(), QString(name).remove(u'*'), name.endsWith(u'*')});
    return list;
}

QStringList names(const QList<ChecklistItem>& list) {
    QStringList result;
    for (const ChecklistItem& item : list)
        result.append(item.text + (item.done ? QStringLiteral("*") : QString()));
    return result;
}

QUuid idOf(const QList<ChecklistItem>& list, const QString& text) {
    for (const ChecklistItem& item : list)
        if (item.text == text) return item.id;
    return QUuid::createUuid(); // an id no item has
}

struct MoveCase {
    const char* dragged;
    const char* target;
    QStringList expected;
    bool changed;
};

class ChecklistMove : public testing::TestWithParam<MoveCase> {};

TEST_P(ChecklistMove, placesTheDraggedItemBeforeItsTarget) {
    QList<ChecklistItem> list = items({"A", "B", "C"});
    const MoveCase& c = GetParam();
    // move puts the dragged item just before the target and returns whether the order changed.
    EXPECT_EQ(ChecklistEdits::move(list, idOf(list, c.dragged), idOf(list, c.target)), c.changed);
    EXPECT_EQ(names(list), c.expected);
}

// A before C gives B,A,C and C before A gives C,A,B; A before itself or before B, the item right
// after it, is no change; an unknown dragged item changes nothing, while an unknown target sends A
// to the end.
INSTANTIATE_TEST_SUITE_P(Cases, ChecklistMove,
                         testing::Values(MoveCase{"A", "C", {"B", "A", "C"}, true},
                                         MoveCase{"C", "A", {"C", "A", "B"}, true},
                                         MoveCase{"A", "A", {"A", "B", "C"}, false},
                                         MoveCase{"A", "B", {"A", "B", "C"}, false},
                                         MoveCase{"gone", "B", {"A", "B", "C"}, false},
                                         MoveCase{"A", "gone", {"B", "C", "A"}, true}));

TEST(ChecklistEdits, addTrimsSpacesAndTabsAndRefusesBlankText) {
    QList<ChecklistItem> list;
    // Text of only spaces and tabs is refused with an empty optional and leaves the list empty.
    EXPECT_FALSE(ChecklistEdits::add(list, QStringLiteral(" \t  ")));
    EXPECT_TRUE(list.isEmpty());
    const auto id = ChecklistEdits::add(list, QStringLiteral("\t milk  "));
    ASSERT_TRUE(id);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].id, *id);
    EXPECT_EQ(list[0].text, QStringLiteral("milk"));
    EXPECT_FALSE(list[0].done);
}

TEST(ChecklistEdits, insertAfterAddsAnEmptyItemOnlyAfterAnItemWithText) {
    // The second item holds only a space and a tab, which counts as no text, so inserting after it
    // is refused.
    QList<ChecklistItem> list = items({"A", " \t", "C"});
    EXPECT_FALSE(ChecklistEdits::insertAfter(list, list[1].id));
    EXPECT_FALSE(ChecklistEdits::insertAfter(list, QUuid::createUuid()));
    const auto inserted = ChecklistEdits::insertAfter(list, list[0].id);
    ASSERT_TRUE(inserted);
    EXPECT_EQ(names(list), QStringList({"A", "", " \t", "C"}));
    EXPECT_EQ(list[1].id, *inserted);
}

TEST(ChecklistEdits, mergeJoinsTextIntoTheOtherItem) {
    QList<ChecklistItem> list = items({"ab*", "cd"});
    // Merging "cd" into "ab" leaves one item "abcd" that keeps the first item's done mark; the
    // returned 2 equals the length of "ab".
    EXPECT_EQ(ChecklistEdits::mergeInto(list, list[1].id, list[0].id), 2);
    EXPECT_EQ(names(list), QStringList({"abcd*"}));
    // An item cannot merge into itself.
    EXPECT_FALSE(ChecklistEdits::mergeInto(list, list[0].id, list[0].id));
}

TEST(ChecklistEdits, completedItemsRegroupUncheckAndGo) {
    QList<ChecklistItem> list = items({"A*", "B", "C*", "D"});
    // Open and done items each keep their relative order: B before D, A before C.
    EXPECT_TRUE(ChecklistEdits::moveCompletedToBottom(list));
    EXPECT_EQ(names(list), QStringList({"B", "D", "A*", "C*"}));
    EXPECT_FALSE(ChecklistEdits::moveCompletedToBottom(list));

    // A copy, so unchecking below still works on the regrouped list that holds done items.
    QList<ChecklistItem> removed = list;
    EXPECT_TRUE(ChecklistEdits::removeCompleted(removed));
    EXPECT_EQ(names(removed), QStringList({"B", "D"}));
    EXPECT_FALSE(ChecklistEdits::removeCompleted(removed));

    EXPECT_TRUE(ChecklistEdits::uncheckAll(list));
    // Unchecking clears the marks without reordering.
    EXPECT_EQ(names(list), QStringList({"B", "D", "A", "C"}));
    EXPECT_FALSE(ChecklistEdits::uncheckAll(list));
}

TEST(ChecklistEdits, operationsOnAnAbsentIdChangeNothing) {
    QList<ChecklistItem> list = items({"A", "B*"});
    const QList<ChecklistItem> before = list;
    const QUuid gone = QUuid::createUuid();
    EXPECT_FALSE(ChecklistEdits::toggle(list, gone));
    EXPECT_FALSE(ChecklistEdits::remove(list, gone));
    EXPECT_FALSE(ChecklistEdits::setText(list, gone, QStringLiteral("x")));
    EXPECT_FALSE(ChecklistEdits::mergeInto(list, gone, list[0].id));
    // Every refused call leaves the whole list equal to its copy.
    EXPECT_EQ(list, before);
}

struct ProgressCase {
    QStringList items;
    QString text;
    qsizetype total;
    bool complete;
};

class ChecklistProgressText : public testing::TestWithParam<ProgressCase> {};

TEST_P(ChecklistProgressText, countsDoneItemsOverANonZeroTotal) {
    const ProgressCase& c = GetParam();
    const ChecklistProgress progress = ChecklistProgress::of(items(c.items));
    EXPECT_EQ(progress.text(), c.text);
    EXPECT_EQ(progress.total(), c.total);
    EXPECT_EQ(progress.complete(), c.complete);
}

// An empty list reads "0/0" yet reports a total of 1, never zero, and is not complete; only a list
// with every item done is complete.
INSTANTIATE_TEST_SUITE_P(Cases, ChecklistProgressText,
                         testing::Values(ProgressCase{{}, "0/0", 1, false},
                                         ProgressCase{{"A*", "B", "C", "D*", "E"}, "2/5", 5, false},
                                         ProgressCase{{"A*", "B*", "C*"}, "3/3", 3, true}));

} // namespace
} // namespace nimbral
