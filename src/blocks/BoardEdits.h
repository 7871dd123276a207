#pragma once

#include "model/ContentRecords.h"

#include <optional>

// The operations of a board on its column list, kept apart from the view so they are tested
// without one. Each returns whether it changed the columns; ids that are gone change nothing.
namespace nimbral::BoardEdits {

// Moves `card` into `column`, directly before `before` when that card is there, else at the end.
// Works on a copy, so a missing destination leaves the columns as they were.
bool moveCard(QList<BoardColumn>& columns, const QUuid& card, const QUuid& column,
              const std::optional<QUuid>& before);

QUuid addColumn(QList<BoardColumn>& columns);
bool deleteColumn(QList<BoardColumn>& columns, const QUuid& column);
bool setTitle(QList<BoardColumn>& columns, const QUuid& column, const QString& title);
std::optional<QUuid> addCard(QList<BoardColumn>& columns, const QUuid& column);
bool clearCards(QList<BoardColumn>& columns, const QUuid& column);

bool deleteCard(QList<BoardColumn>& columns, const QUuid& column, const QUuid& card);
bool setCardText(QList<BoardColumn>& columns, const QUuid& card, const QString& text);
bool setCardColor(QList<BoardColumn>& columns, const QUuid& card, qint64 colorIndex);

} // namespace nimbral::BoardEdits
