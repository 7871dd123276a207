/*
 * Wraps a structured block in a rounded card with a hover menu to move or remove it, and adds a
 * resize handle for boards, mind maps and drawings. The embedded view edits a note presented from
 * the block: proxy reads the block out of the bound note on each get and writes changes back into
 * the block with the same id. store does the same for the block's own fields, such as its height.
 * setBlock takes new block data, reapplies the height only when it changed and reloads the
 * embedded view only when the content changed.
 */
#include "editor/BlockView.h"

#include "blocks/BlockToolbar.h"
#include "editor/ResizeHandle.h"
#include "model/BlockAsNote.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace nimbral {

namespace {

// The block menu's distance from the card's top and trailing edges.
constexpr int menuInset = 6;

// Kinds whose view height is stored in the block and set through the resize handle.
bool hasHeight(BlockKind kind) {
    return kind == BlockKind::board || kind == BlockKind::mindmap || kind == BlockKind::drawing;
}

// The borderless "…" button on a small translucent capsule.
QToolButton* makeMenuButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("•••"));
    button->setAccessibleName(QCoreApplication::translate("BlockView", "Block menu"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    button->setCursor(Qt::ArrowCursor);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 9px; padding: 3px 6px; font-size: 8px;"
                       " background: rgba(128, 128, 128, 0.22); }"
                       "QToolButton::menu-indicator { image: none; width: 0; }"));
    button->hide();
    return button;
}

} // namespace

BlockView::BlockView(const Block& block, NoteBinding note, QWidget* parent)
    : QWidget(parent)
    , m_block(block)
    , m_note(std::move(note))
    , m_menuButton(makeMenuButton(this)) {
    setAttribute(Qt::WA_Hover);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    const bool isChecklist = block.kind == BlockKind::checklist;
    // Checklists get 4 points of room above and below; other kinds get none.
    layout->setContentsMargins(horizontalPadding, isChecklist ? 4 : 0, horizontalPadding,
                               isChecklist ? 4 : 0);

    m_embedded = StructuredView::make(
        block.kind, proxy(block.kind), true, [this](BlockNav nav) { return onNavigate && onNavigate(nav); },
        this);
    layout->addWidget(m_embedded.widget);
    // The menu shows over the view's top-trailing corner: the view's toolbar leaves it room.
    if (auto* toolbar = m_embedded.widget->findChild<BlockToolbar*>())
        toolbar->keepTrailingClear(menuInset + m_menuButton->sizeHint().width() + 4);
    if (hasHeight(block.kind)) {
        m_handle = new ResizeHandle(this);
        m_handle->height = [this] { return m_block.height; };
        // The handle reads m_block and writes through store; the view is resized by applyHeight
        // when setBlock receives a block of another height.
        m_handle->setHeight = [this](double height) { store([height](Block& b) { b.height = height; }); };
        layout->addWidget(m_handle);
    }
    applyHeight();

    auto* menu = new QMenu(m_menuButton);
    menu->addAction(QCoreApplication::translate("BlockView", "Move Up"), this, [this] {
        if (onMove) onMove(-1);
    });
    menu->addAction(QCoreApplication::translate("BlockView", "Move Down"), this, [this] {
        if (onMove) onMove(+1);
    });
    menu->addSeparator();
    menu->addAction(QCoreApplication::translate("BlockView", "Remove"), this, [this] {
        if (onDelete) onDelete();
    });
    m_menuButton->setMenu(menu);
    // The button was created before the embedded view, so later siblings would cover it; raising
    // keeps it on top.
    m_menuButton->raise();
}

void BlockView::setBlock(const Block& block) {
    const Block before = std::exchange(m_block, block);
    if (block.height != before.height) applyHeight();
    // Content is compared through BlockAsNote, so a change of height alone does not reload the
    // embedded view.
    if (!BlockAsNote::sameContent(before, block) && m_embedded.reload) m_embedded.reload();
}

BoundNote BlockView::proxy(NoteKind kind) const {
    // The frame may go before the view it made; the binding reads and writes the store directly.
    const QUuid id = m_block.id;
    const NoteBinding note = m_note;
    auto blockOf = [id](const Note& n) {
        const auto found =
            std::find_if(n.blocks.cbegin(), n.blocks.cend(), [&](const Block& b) { return b.id == id; });
        return found == n.blocks.cend() ? std::optional<Block>() : std::optional(*found);
    };
    return BoundNote{[note, kind, blockOf] {
                         const std::optional<Block> block = blockOf(note.get());
                         // When the block is no longer in the note, a default block of the same
                         // kind is presented instead.
                         return BlockAsNote::present(block.value_or(Block(kind)), kind);
                     },
                     [note, id](const Note& presented) {
                         Note stored = note.get();
                         // The note is written only when takeBack accepts the presented note into
                         // the block with this id; if that block is gone, nothing is written.
                         for (Block& block : stored.blocks)
                             if (block.id == id && BlockAsNote::takeBack(block, presented))
                                 return note.set(stored);
                     }};
}

// Changes the block with this view's id in a fresh copy of the note and writes it only if the
// change altered the block; a block missing from the note is left alone.
void BlockView::store(const std::function<void(Block&)>& change) const {
    Note note = m_note.get();
    for (Block& block : note.blocks) {
        if (block.id != m_block.id) continue;
        const Block before = block;
        change(block);
        if (block != before) m_note.set(note);
        return;
    }
}

void BlockView::applyHeight() {
    // Rounded to whole pixels: 180.6 gives 181.
    if (hasHeight(m_block.kind)) m_embedded.widget->setFixedHeight(int(std::round(m_block.height)));
}

void BlockView::setHovered(bool hovered) {
    m_hovered = hovered;
    // The menu button and handle show only while the pointer is over the block.
    m_menuButton->setVisible(hovered);
    if (m_handle) m_handle->setHovered(hovered);
}

QRect BlockView::card() const {
    return rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
}

void BlockView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor label = palette().color(QPalette::WindowText);
    QPainterPath path;
    // The half-pixel inset puts the one-pixel border on pixel centres. The fill and border are the
    // text colour at 4% and 10%, so they follow the palette.
    path.addRoundedRect(QRectF(card()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    label.setAlphaF(0.04);
    painter.fillPath(path, label);
    label.setAlphaF(0.10);
    painter.setPen(QPen(label, 1));
    painter.drawPath(path);
}

void BlockView::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QWidget::enterEvent(event);
}

void BlockView::leaveEvent(QEvent* event) {
    setHovered(false);
    QWidget::leaveEvent(event);
}

void BlockView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize size = m_menuButton->sizeHint();
    // The button is outside the layout, so each resize places it menuInset in from the card's top
    // and trailing edges.
    m_menuButton->setGeometry(card().right() - menuInset - size.width(), card().top() + menuInset,
                              size.width(), size.height());
}

} // namespace nimbral
