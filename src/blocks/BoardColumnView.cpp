/*
 * Shows one board column and keeps its card widgets in step with the column's record. m_cards maps
 * ids to the views shown, and m_order keeps them in record order for the layout and cards(). A
 * card can move between columns without being rebuilt only if releaseCardsNotIn runs on the column
 * it leaves before setColumn runs on the one it joins. Card drags highlight the column while over
 * it and report the dragged id on drop.
 */
#include "blocks/BoardColumnView.h"

#include "blocks/BlockStyle.h"
#include "blocks/BoardCardView.h"
#include "blocks/DragPayload.h"
#include "blocks/Glyphs.h"
#include "blocks/LayoutOrder.h"
#include "viewstyle/ScrollBarStyle.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>

namespace nimbral {
namespace {

// Puts a card view that leaves its column where the column it moves to finds it; should another
// column's card with the same id be there already, this view goes.
void release(QHash<QUuid, BoardCardView*>& pool, BoardCardView* view) {
    if (!pool.contains(view->id())) {
        pool.insert(view->id(), view);
        return;
    }
    // A view left over for an id already in the pool is hidden at once and deleted later.
    view->hide();
    view->deleteLater();
}

} // namespace

BoardColumnView::BoardColumnView(const BoardColumn& column, CardMaker makeCard, QWidget* parent)
    : QWidget(parent)
    , m_id(column.id)
    , m_makeCard(std::move(makeCard))
    , m_title(new QLineEdit(this))
    , m_count(new QLabel(this))
    , m_menuButton(new QToolButton(this))
    , m_menu(new QMenu(this))
    , m_cardsBox(new QWidget)
    , m_cardsLayout(new QVBoxLayout(m_cardsBox))
    , m_addCard(new QToolButton(m_cardsBox)) {
    setAcceptDrops(true);
    // `width` here is the class constant 250, not QWidget::width().
    setFixedWidth(width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    m_title->setFrame(false);
    m_title->setFont(BlockStyle::font(14, QFont::DemiBold));
    m_title->setPlaceholderText(QCoreApplication::translate("BoardColumnView", "Column"));
    m_title->setAccessibleName(QCoreApplication::translate("BoardColumnView", "Column title"));
    // A transparent base lets the title field show the column's painted background.
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::Base, Qt::transparent);
    m_title->setPalette(titlePalette);
    header->addWidget(m_title, 1);
    m_count->setFont(BlockStyle::font(11));
    // The margins give the number room inside the capsule that paintEvent draws around the label's
    // geometry.
    m_count->setContentsMargins(6, 1, 6, 1);
    header->addWidget(m_count);
    connect(m_menu->addAction(QCoreApplication::translate("BoardColumnView", "Add card")),
            &QAction::triggered, this, &BoardColumnView::addCardRequested);
    connect(m_menu->addAction(QCoreApplication::translate("BoardColumnView", "Clear cards")),
            &QAction::triggered, this, &BoardColumnView::clearCardsRequested);
    m_menu->addSeparator();
    connect(m_menu->addAction(QCoreApplication::translate("BoardColumnView", "Delete column")),
            &QAction::triggered, this, &BoardColumnView::deleteRequested);
    m_menuButton->setAutoRaise(true);
    m_menuButton->setIcon(Glyphs::icon(Glyphs::ellipsis, BlockStyle::secondary(palette()), 16));
    m_menuButton->setToolTip(QCoreApplication::translate("BoardColumnView", "Column actions"));
    m_menuButton->setAccessibleName(m_menuButton->toolTip());
    m_menuButton->setMenu(m_menu);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    // Hides the drop-down arrow that an InstantPopup button with a menu would otherwise draw.
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    header->addWidget(m_menuButton);
    layout->addLayout(header);

    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    m_cardsLayout->setSpacing(8);
    m_addCard->setText(QCoreApplication::translate("BoardColumnView", "Add card"));
    m_addCard->setIcon(Glyphs::icon(Glyphs::plus, BlockStyle::secondary(palette()), 12));
    m_addCard->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_addCard->setAutoRaise(true);
    m_addCard->setFont(BlockStyle::font(12));
    m_addCard->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_addCard->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding: 6px 0px; }"));
    m_cardsLayout->addWidget(m_addCard);
    m_cardsLayout->addStretch(1);
    connect(m_addCard, &QToolButton::clicked, this, &BoardColumnView::addCardRequested);

    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(QCoreApplication::translate("BoardColumnView", "Cards"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget makes the card box take the viewport's width, so the cards fill the
    // column.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_cardsBox->setAutoFillBackground(false);
    scroll->setWidget(m_cardsBox);
    ScrollBarStyle::makeThin(*scroll);
    layout->addWidget(scroll, 1);

    connect(m_title, &QLineEdit::textEdited, this, &BoardColumnView::titleEdited);
    // With an empty pool and no views yet, this first setColumn makes every card through
    // m_makeCard.
    QHash<QUuid, BoardCardView*> none;
    setColumn(column, none);
}

void BoardColumnView::releaseCardsNotIn(const BoardColumn& column, QHash<QUuid, BoardCardView*>& pool) {
    QHash<QUuid, BoardCardView*> staying;
    // Views of cards still in the record move into `staying`. Whatever remains in m_cards is
    // leaving, so it is removed from the layout and order and handed to the pool.
    for (const BoardCard& card : column.cards)
        if (BoardCardView* view = m_cards.take(card.id)) staying.insert(card.id, view);
    for (auto leaving = m_cards.cbegin(); leaving != m_cards.cend(); ++leaving) {
        m_cardsLayout->removeWidget(leaving.value());
        m_order.removeOne(leaving.value());
        release(pool, leaving.value());
    }
    m_cards = std::move(staying);
}

void BoardColumnView::setColumn(const BoardColumn& column, QHash<QUuid, BoardCardView*>& pool) {
    // The title is reset only when it differs, so typing keeps its caret. A caret at 8 in a new
    // title of 5 characters goes to 5.
    if (m_title->text() != column.title) {
        const int caret = m_title->cursorPosition();
        m_title->setText(column.title);
        m_title->setCursorPosition(std::min(caret, int(column.title.size())));
    }
    m_count->setText(QString::number(column.cards.size()));

    QHash<QUuid, BoardCardView*> kept;
    QList<BoardCardView*> order;
    order.reserve(column.cards.size());
    for (const BoardCard& card : column.cards) {
        // One view per id: a repeated id (the store renews them) shows its first card only.
        if (kept.contains(card.id)) continue;
        // The column's own view is tried first, then one another column released, and only then a
        // new one. A reused view is told its column and current card.
        BoardCardView* view = m_cards.take(card.id);
        if (!view) view = pool.take(card.id);
        if (view) {
            view->setColumn(m_id);
            view->setCard(card);
        } else {
            view = m_makeCard(card, m_id);
        }
        kept.insert(card.id, view);
        order.append(view);
    }
    // Views still in m_cards belong to cards gone from this column. They go to the pool, where a
    // column updated later may take them.
    for (BoardCardView* gone : std::as_const(m_cards))
        release(pool, gone);
    m_cards = std::move(kept);
    for (BoardCardView* view : std::as_const(order))
        if (view->parentWidget() != m_cardsBox) view->setParent(m_cardsBox);
    LayoutOrder::place(*m_cardsLayout, order, [](QWidget* moved) { moved->show(); });
    m_order = std::move(order);
}

void BoardColumnView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), 12, 12);
    // The fill is 6% of the text colour, or 14% while a card drag is over the column. The count
    // gets a capsule at 10% with a corner radius of half its height.
    painter.fillPath(background, BlockStyle::primary(palette(), m_targeted ? 0.14 : 0.06));
    const QRectF pill = m_count->geometry();
    QPainterPath capsule;
    capsule.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.fillPath(capsule, BlockStyle::primary(palette(), 0.1));
}

void BoardColumnView::setTargeted(bool targeted) {
    if (targeted == m_targeted) return;
    m_targeted = targeted;
    update();
}

void BoardColumnView::dragEnterEvent(QDragEnterEvent* event) {
    // Only card payloads highlight the column. Both leaving and dropping clear the highlight.
    if (DragPayload::take(event, DragPayload::Kind::boardCard)) setTargeted(true);
}

void BoardColumnView::dragLeaveEvent(QDragLeaveEvent*) {
    setTargeted(false);
}

void BoardColumnView::dropEvent(QDropEvent* event) {
    setTargeted(false);
    if (const auto dragged = DragPayload::take(event, DragPayload::Kind::boardCard)) emit dropped(*dragged);
}

} // namespace nimbral
