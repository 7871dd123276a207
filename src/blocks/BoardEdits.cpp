/*
 * Applies board edits to a column list in place. Each edit returns whether anything changed, or
 * the new id, so a no-op can be detected. Columns are found by the first match of their id. Cards
 * are found by searching every column in order. New columns and cards get ids from
 * QUuid::createUuid.
 */
#include "blocks/BoardEdits.h"

#include <QCoreApplication>
#include <algorithm>

namespace nimbral::BoardEdits {
namespace {

// Index of the first entry with the id, or -1. It serves both columns and cards.
template <class List> qsizetype indexOf(const List& list, const QUuid& id) {
    const auto found =
        std::find_if(list.cbegin(), list.cend(), [&](const auto& entry) { return entry.id == id; });
    return found == list.cend() ? -1 : found - list.cbegin();
}

BoardColumn* columnWith(QList<BoardColumn>& columns, const QUuid& id) {
    const qsizetype index = indexOf(columns, id);
    return index < 0 ? nullptr : &columns[index];
}

BoardCard* cardWith(QList<BoardColumn>& columns, const QUuid& id) {
    for (BoardColumn& column : columns)
        if (const qsizetype index = indexOf(column.cards, id); index >= 0) return &column.cards[index];
    return nullptr;
}

} // namespace

bool moveCard(QList<BoardColumn>& columns, const QUuid& card, const QUuid& column,
              const std::optional<QUuid>& before) {
    // A move before itself is refused. Otherwise the edit runs on a copy, so an unknown card or
    // column, or a move that ends where it began, leaves `columns` untouched and returns false.
    if (before == card) return false;
    QList<BoardColumn> moved = columns;
    const auto source = std::find_if(moved.begin(), moved.end(),
                                     [&](const BoardColumn& c) { return indexOf(c.cards, card) >= 0; });
    if (source == moved.end()) return false;
    const BoardCard taken = source->cards.takeAt(indexOf(source->cards, card));
    BoardColumn* destination = columnWith(moved, column);
    if (!destination) return false;
    // The index is found after removal. In one column [a, b, c, d], moving b before d gives index
    // 2 and the order [a, c, b, d]. No `before`, or an unknown one, appends.
    const qsizetype at = before ? indexOf(destination->cards, *before) : -1;
    destination->cards.insert(at < 0 ? destination->cards.size() : at, taken);
    if (moved == columns) return false;
    columns = std::move(moved);
    return true;
}

QUuid addColumn(QList<BoardColumn>& columns) {
    columns.append({QUuid::createUuid(), QCoreApplication::translate("BoardEdits", "New Column"), {}});
    return columns.last().id;
}

bool deleteColumn(QList<BoardColumn>& columns, const QUuid& column) {
    // Removes every column with the id and returns true if any was removed.
    return columns.removeIf([&](const BoardColumn& c) { return c.id == column; }) > 0;
}

bool setTitle(QList<BoardColumn>& columns, const QUuid& column, const QString& title) {
    BoardColumn* found = columnWith(columns, column);
    if (!found || found->title == title) return false;
    found->title = title;
    return true;
}

std::optional<QUuid> addCard(QList<BoardColumn>& columns, const QUuid& column) {
    BoardColumn* found = columnWith(columns, column);
    if (!found) return std::nullopt;
    // A new card has a fresh id, empty text and colour 0, which the card view tints as the lighter
    // gray.
    found->cards.append({QUuid::createUuid(), {}, 0});
    return found->cards.last().id;
}

bool clearCards(QList<BoardColumn>& columns, const QUuid& column) {
    BoardColumn* found = columnWith(columns, column);
    if (!found || found->cards.isEmpty()) return false;
    found->cards.clear();
    return true;
}

bool deleteCard(QList<BoardColumn>& columns, const QUuid& column, const QUuid& card) {
    BoardColumn* found = columnWith(columns, column);
    // Only the named column is searched, so the same card id in another column is left in place.
    return found && found->cards.removeIf([&](const BoardCard& c) { return c.id == card; }) > 0;
}

bool setCardText(QList<BoardColumn>& columns, const QUuid& card, const QString& text) {
    BoardCard* found = cardWith(columns, card);
    if (!found || found->text == text) return false;
    found->text = text;
    return true;
}

bool setCardColor(QList<BoardColumn>& columns, const QUuid& card, qint64 colorIndex) {
    BoardCard* found = cardWith(columns, card);
    if (!found || found->colorIndex == colorIndex) return false;
    found->colorIndex = colorIndex;
    return true;
}

} // namespace nimbral::BoardEdits
