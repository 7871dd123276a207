#pragma once

#include "blocks/BoundNote.h"

#include <QHash>
#include <QWidget>

class QHBoxLayout;
class QScrollArea;

namespace nimbral {

class AddColumnButton;
class BoardCardView;
class BoardColumnView;
class Prefs;

// A board bound to a note: its columns side by side in a horizontal scroll area, then an "Add
// column" button. It edits only the note's `columns`, and after every change shows the note again
// touching only the columns and cards that differ; a card that changes column keeps its widget.
class BoardView : public QWidget {
    Q_OBJECT

public:
    explicit BoardView(BoundNote note, QWidget* parent = nullptr);

    // Shows the note as it now is after a change made elsewhere; keeps a card being edited.
    void reload();

    QScrollArea* scrollArea() const { return m_scroll; }
    AddColumnButton* addColumnButton() const { return m_addColumn; }
    QList<BoardColumnView*> columns() const { return m_order; }
    BoardColumnView* column(const QUuid& id) const { return m_columns.value(id); }
    BoardCardView* card(const QUuid& id) const;

private:
    BoardColumnView* makeColumn(const BoardColumn& column);
    BoardCardView* makeCard(const BoardCard& card, const QUuid& column);
    void editColumns(const std::function<bool(QList<BoardColumn>&)>& change);
    void move(const QUuid& card, const QUuid& column, const std::optional<QUuid>& before);

    BoundNote m_note;
    QScrollArea* m_scroll;
    QWidget* m_row;
    QHBoxLayout* m_rowLayout;
    AddColumnButton* m_addColumn;
    QHash<QUuid, BoardColumnView*> m_columns;
    QList<BoardColumnView*> m_order;
};

} // namespace nimbral
