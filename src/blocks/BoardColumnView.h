#pragma once

#include "model/ContentRecords.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace nimbral {

class BoardCardView;

// One column of a board: its title, card count and menu, then its cards in a vertical scroll area
// and an "Add card" button. Card widgets are made by the board, which moves them between columns
// rather than rebuilding them when a card changes column.
class BoardColumnView : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 250;
    using CardMaker = std::function<BoardCardView*(const BoardCard&, const QUuid& column)>;

    BoardColumnView(const BoardColumn& column, CardMaker makeCard, QWidget* parent = nullptr);

    QUuid id() const { return m_id; }
    // Hands the cards that are no longer in `column` to `pool`, for another column to take.
    void releaseCardsNotIn(const BoardColumn& column, QHash<QUuid, BoardCardView*>& pool);
    // Shows the column as it now is, taking missing cards from `pool` before making new ones.
    void setColumn(const BoardColumn& column, QHash<QUuid, BoardCardView*>& pool);

    QLineEdit* titleField() const { return m_title; }
    QLabel* count() const { return m_count; }
    QMenu* menu() const { return m_menu; }
    QToolButton* addCardButton() const { return m_addCard; }
    QList<BoardCardView*> cards() const { return m_order; }
    BoardCardView* card(const QUuid& id) const { return m_cards.value(id); }
    bool isTargeted() const { return m_targeted; }

signals:
    void titleEdited(const QString& title);
    void addCardRequested();
    void clearCardsRequested();
    void deleteRequested();
    void dropped(const QUuid& dragged);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setTargeted(bool targeted);

    QUuid m_id;
    CardMaker m_makeCard;
    QLineEdit* m_title;
    QLabel* m_count;
    QToolButton* m_menuButton;
    QMenu* m_menu;
    QWidget* m_cardsBox;
    QVBoxLayout* m_cardsLayout;
    QToolButton* m_addCard;
    QHash<QUuid, BoardCardView*> m_cards;
    QList<BoardCardView*> m_order;
    bool m_targeted = false;
};

} // namespace nimbral
