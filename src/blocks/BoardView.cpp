/*
 * Shows a note's board as a row of column widgets in a horizontal scroll area, with the add-column
 * button kept in that row. Every user action from a column or card view goes through editColumns,
 * which runs one BoardEdits operation on the note's columns through the binding and then calls
 * reload. reload rebuilds the row from the note's current columns and reuses widgets by id. It
 * first gathers cards that left their column into a pool, then updates or creates column views,
 * and then deletes whatever is left over. m_columns maps ids to views, and m_order keeps their
 * display order for lookups.
 */
#include "blocks/BoardView.h"

#include "blocks/AddColumnButton.h"
#include "blocks/BoardCardView.h"
#include "blocks/BoardColumnView.h"
#include "blocks/BoardEdits.h"
#include "blocks/LayoutOrder.h"
#include "viewstyle/ScrollBarStyle.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollArea>

namespace nimbral {

BoardView::BoardView(BoundNote note, QWidget* parent)
    : QWidget(parent)
    , m_note(std::move(note))
    , m_scroll(new QScrollArea(this))
    , m_row(new QWidget)
    , m_rowLayout(new QHBoxLayout(m_row))
    , m_addColumn(new AddColumnButton(m_row)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setAccessibleName(QCoreApplication::translate("BoardView", "Board columns"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget lets the row fill the viewport's height, and with the vertical bar off
    // the columns scroll only sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    ScrollBarStyle::makeThin(*m_scroll);
    m_row->setAutoFillBackground(false);
    m_rowLayout->setContentsMargins(14, 14, 14, 14);
    m_rowLayout->setSpacing(12);
    // The button is added once here; reload places the column views through LayoutOrder and never
    // removes this button.
    m_rowLayout->addWidget(m_addColumn, 0, Qt::AlignTop);
    m_rowLayout->addStretch(1);
    m_scroll->setWidget(m_row);
    connect(m_addColumn, &AddColumnButton::clicked, this, [this] {
        // The returned bool is discarded by editColumns; BoundNote::edit decides whether anything
        // is written by comparing the note before and after.
        editColumns([](auto& columns) {
            BoardEdits::addColumn(columns);
            return true;
        });
    });
    reload();
}

// Searches the columns in display order and returns the first match, or nullptr when no column
// holds the card.
BoardCardView* BoardView::card(const QUuid& id) const {
    for (BoardColumnView* column : m_order)
        if (BoardCardView* found = column->card(id)) return found;
    return nullptr;
}

// Each handler captures the column's id, not the view, so an edit names the column as the note
// knows it; cards are built through makeCard so they are wired to this board.
BoardColumnView* BoardView::makeColumn(const BoardColumn& column) {
    auto* view = new BoardColumnView(
        column, [this](const BoardCard& card, const QUuid& in) { return makeCard(card, in); }, m_row);
    const QUuid id = column.id;
    connect(view, &BoardColumnView::titleEdited, this, [this, id](const QString& title) {
        editColumns([&](auto& columns) { return BoardEdits::setTitle(columns, id, title); });
    });
    connect(view, &BoardColumnView::addCardRequested, this, [this, id] {
        // Stays empty when the column is gone, so no card is looked up; after editColumns the
        // reload has already made the new card's widget, which card(*added) then finds.
        std::optional<QUuid> added;
        editColumns([&](auto& columns) {
            added = BoardEdits::addCard(columns, id);
            return added.has_value();
        });
        // A new card is for writing in at once.
        if (BoardCardView* view = added ? card(*added) : nullptr) view->beginEditing();
    });
    connect(view, &BoardColumnView::clearCardsRequested, this,
            [this, id] { editColumns([&](auto& columns) { return BoardEdits::clearCards(columns, id); }); });
    connect(view, &BoardColumnView::deleteRequested, this, [this, id] {
        editColumns([&](auto& columns) { return BoardEdits::deleteColumn(columns, id); });
    });
    // A drop on the column itself, not on a card, passes no `before`, so the card goes to the end
    // of this column.
    connect(view, &BoardColumnView::dropped, this,
            [this, id](const QUuid& dragged) { move(dragged, id, std::nullopt); });
    return view;
}

BoardCardView* BoardView::makeCard(const BoardCard& card, const QUuid& column) {
    auto* view = new BoardCardView(card, column);
    const QUuid id = card.id;
    // Text and colour edits name only the card id, so they still reach the card after it moves to
    // another column.
    connect(view, &BoardCardView::textEdited, this, [this, id](const QString& text) {
        editColumns([&](auto& columns) { return BoardEdits::setCardText(columns, id, text); });
    });
    connect(view, &BoardCardView::colorChosen, this, [this, id](qint64 index) {
        editColumns([&](auto& columns) { return BoardEdits::setCardColor(columns, id, index); });
    });
    // The column is read when the card is deleted or dropped on: the card may have moved since.
    connect(view, &BoardCardView::deleteRequested, this, [this, view, id] {
        editColumns([&](auto& columns) { return BoardEdits::deleteCard(columns, view->column(), id); });
    });
    connect(view, &BoardCardView::dropped, this,
            [this, view, id](const QUuid& dragged) { move(dragged, view->column(), id); });
    return view;
}

void BoardView::reload() {
    // A copy, read once, so the whole rebuild works from one state of the note.
    const QList<BoardColumn> columns = m_note.get().columns;

    QHash<QUuid, BoardCardView*> pool;
    QHash<QUuid, BoardColumnView*> kept;
    for (const BoardColumn& column : columns)
        if (BoardColumnView* view = m_columns.take(column.id)) {
            view->releaseCardsNotIn(column, pool);
            kept.insert(column.id, view);
        }
    // Columns that are gone give up their cards too, so a card moved out of one keeps its widget.
    for (BoardColumnView* gone : std::as_const(m_columns))
        gone->releaseCardsNotIn({}, pool);

    QList<BoardColumnView*> order;
    order.reserve(columns.size());
    QSet<QUuid> placed;
    for (const BoardColumn& column : columns) {
        // One view per id: a repeated id (the store renews them) shows its first column only.
        if (placed.contains(column.id)) continue;
        placed.insert(column.id);
        // Kept views get the pool so they can take back cards released elsewhere; new columns are
        // built from scratch by makeColumn.
        BoardColumnView* view = kept.value(column.id);
        if (view)
            view->setColumn(column, pool);
        else
            kept.insert(column.id, view = makeColumn(column));
        order.append(view);
    }
    // Views of removed columns leave the layout at once but are deleted later, as the edit may
    // have come from one of their signals.
    for (BoardColumnView* gone : std::as_const(m_columns)) {
        m_rowLayout->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    // Later as well: the card being deleted may be the sender of this change.
    for (BoardCardView* gone : std::as_const(pool)) {
        gone->hide();
        gone->deleteLater();
    }
    // Swapped in only after the rebuild, so card() and column() see the old views until the new
    // state is complete.
    m_columns = std::move(kept);
    LayoutOrder::place(*m_rowLayout, order, [](QWidget* moved) { moved->show(); });
    m_order = std::move(order);
}

// The change's bool is ignored, and reload runs even when the note was left unchanged.
void BoardView::editColumns(const std::function<bool(QList<BoardColumn>&)>& change) {
    m_note.edit([&](Note& note) { change(note.columns); });
    reload();
}

void BoardView::move(const QUuid& card, const QUuid& column, const std::optional<QUuid>& before) {
    editColumns([&](auto& columns) { return BoardEdits::moveCard(columns, card, column, before); });
}

} // namespace nimbral
