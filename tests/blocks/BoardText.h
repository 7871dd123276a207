#pragma once

#include "model/Note.h"

#include <QStringList>

namespace nimbral::test {

// A board's columns as "title:card,card", for comparing in one line.
inline QStringList boardText(const Note& board) {
    QStringList result;
    for (const BoardColumn& column : board.columns) {
        QStringList cards;
        for (const BoardCard& card : column.cards)
            cards.append(card.text);
        result.append(column.title + u':' + cards.join(u','));
    }
    return result;
}

} // namespace nimbral::test
