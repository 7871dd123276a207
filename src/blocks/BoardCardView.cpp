/*
 * Paints a board card itself and creates a plain-text editor only while its text is being edited.
 * The height follows the text through setCard, the editor's textChanged and heightForWidth. All
 * three measure with the same wrap flags that paintEvent uses. Presses and moves go to HandleDrag.
 * A left release for which it still returns a press point counts as a click, which opens the menu
 * or the editor. Colour choices, deletion, text edits and drops leave the card only as signals.
 */
#include "blocks/BoardCardView.h"

#include "blocks/BlockStyle.h"
#include "blocks/DragPayload.h"
#include "blocks/Glyphs.h"
#include "blocks/HandleDrag.h"
#include "model/Palette.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

namespace nimbral {
namespace {

// Card geometry in points. The handle sits at (8, 8), the menu button sits 6 from the trailing
// edge, and 6 points separate the handle, text and menu.
constexpr int padTop = 8;
constexpr int padLeading = 8;
constexpr int padTrailing = 6;
constexpr int gap = 6;
constexpr QSize handleSize{14, 18};
constexpr int menuSide = 16;
constexpr int fontSize = 14;
constexpr int preferredWidth = 200;

// Colour names in the order of Palette::cards, matched by index in openMenu. value() gives an
// empty label to any index past these eight.
QStringList colorLabels() {
    return {QCoreApplication::translate("BoardCardView", "Gray"),
            QCoreApplication::translate("BoardCardView", "Red"),
            QCoreApplication::translate("BoardCardView", "Orange"),
            QCoreApplication::translate("BoardCardView", "Yellow"),
            QCoreApplication::translate("BoardCardView", "Green"),
            QCoreApplication::translate("BoardCardView", "Blue"),
            QCoreApplication::translate("BoardCardView", "Purple"),
            QCoreApplication::translate("BoardCardView", "Pink")};
}

QString placeholder() {
    return QCoreApplication::translate("BoardCardView", "Write something\u2026");
}

constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

BoardCardView::BoardCardView(const BoardCard& card, const QUuid& column, QWidget* parent)
    : QWidget(parent)
    , m_card(card)
    , m_column(column) {
    setAcceptDrops(true);
    setFont(BlockStyle::font(fontSize));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::IBeamCursor);
    setAccessibleName(accessibleText());
}

// What a screen reader says for the card, which paints its own text, handle and menu.
QString BoardCardView::accessibleText() const {
    return QStringLiteral("Card: ") + (m_card.text.isEmpty() ? QStringLiteral("empty") : m_card.text);
}

void BoardCardView::setCard(const BoardCard& card) {
    // Only a text change can alter the height, so a colour change just repaints.
    if (card == m_card) return;
    const bool resized = card.text != m_card.text;
    m_card = card;
    // The editor is refilled only when its text differs, so an echo of the user's own typing
    // leaves it alone. Signals are blocked so the refill is not sent back as textEdited. The caret
    // is clamped: a caret at 10 in new text of 4 characters lands at 4.
    if (m_editor && m_editor->toPlainText() != card.text) {
        const int caret = m_editor->textCursor().position();
        const QSignalBlocker quiet(m_editor);
        m_editor->setPlainText(card.text);
        QTextCursor cursor = m_editor->textCursor();
        cursor.setPosition(std::min(caret, int(card.text.size())));
        m_editor->setTextCursor(cursor);
    }
    if (resized) updateGeometry();
    setAccessibleName(accessibleText());
    update();
}

QColor BoardCardView::paletteColor() const {
    return BlockStyle::paletteColor(Palette::entry(Palette::cards(), m_card.colorIndex), palette());
}

QColor BoardCardView::tint() const {
    QColor color = paletteColor();
    // The gray of a new card is kept lighter than the chosen colours.
    color.setAlphaF(Palette::wrappedIndex(m_card.colorIndex, Palette::cards().size()) == 0 ? 0.12f : 0.22f);
    return color;
}

QRect BoardCardView::handleRect() const {
    return {QPoint(padLeading, padTop), handleSize};
}

QRect BoardCardView::menuRect() const {
    return {width() - padTrailing - menuSide, padTop + 1, menuSide, menuSide};
}

// For a width of 250, left is 21 + 1 + 6 = 28 and right is 228 - 6 = 222, giving 194 points of
// text width. On very narrow cards the width is clamped at 0.
QRect BoardCardView::textRect() const {
    const int left = handleRect().right() + 1 + gap;
    const int right = menuRect().left() - gap;
    return {left, padTop, std::max(0, right - left), height() - 2 * padTop};
}

// Measures the wrapped text in a box 2^20 points tall, or the placeholder for an empty card. The
// result is clamped between one line and maxLines lines.
int BoardCardView::textHeight(int textWidth) const {
    const QFontMetrics metrics(font());
    const QString shown = m_card.text.isEmpty() ? placeholder() : m_card.text;
    const int lines =
        metrics.boundingRect(QRect(0, 0, std::max(textWidth, 1), 1 << 20), textFlags, shown).height();
    return std::clamp(lines, metrics.lineSpacing(), metrics.lineSpacing() * maxLines);
}

int BoardCardView::heightForWidth(int width) const {
    // Repeats the textRect arithmetic for a given width: 200 leaves 200 - 8 - 14 - 12 - 16 - 6 =
    // 144 points for text. The height is never less than 18 + 16 = 34.
    const int textWidth = width - padLeading - handleSize.width() - gap * 2 - menuSide - padTrailing;
    return std::max(textHeight(textWidth), handleSize.height()) + 2 * padTop;
}

// A card takes the width of its column; the hint only has to leave room for a few words.
QSize BoardCardView::sizeHint() const {
    return {preferredWidth, heightForWidth(preferredWidth)};
}

QSize BoardCardView::minimumSizeHint() const {
    return {preferredWidth / 2, heightForWidth(preferredWidth)};
}

void BoardCardView::resizeEvent(QResizeEvent*) {
    if (m_editor) m_editor->setGeometry(textRect());
}

void BoardCardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), 9, 9);
    painter.fillPath(background, tint());
    QPainterPath bar;
    // The colour bar is 3 points wide on the leading edge and stops 7 points short of the top and
    // bottom. It uses the full colour, while the background uses tint()'s alpha.
    bar.addRoundedRect(QRectF(0, 7, 3, height() - 14), 2, 2);
    painter.fillPath(bar, paletteColor());
    Glyphs::handle(painter, QRectF(handleRect()).adjusted(2, 2, -2, -2), BlockStyle::tertiary(palette()));
    if (m_hover) Glyphs::ellipsis(painter, menuRect(), BlockStyle::secondary(palette()));
    // While editing, the editor shows the text, so painting stops after the frame, bar, handle and
    // hover dots.
    if (m_editor) return;
    const bool empty = m_card.text.isEmpty();
    painter.setPen(empty ? BlockStyle::tertiary(palette()) : BlockStyle::primary(palette()));
    // The clip cuts text beyond maxLines lines at the bottom of the text area.
    painter.setClipRect(textRect());
    painter.drawText(textRect(), textFlags, empty ? placeholder() : m_card.text);
}

bool BoardCardView::event(QEvent* event) {
    // The tooltip appears only over the handle. Elsewhere any open tooltip is hidden, and the
    // event is consumed in both cases.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (handleRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(),
                               QCoreApplication::translate("BoardCardView", "Drag to move"), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void BoardCardView::enterEvent(QEnterEvent*) {
    m_hover = true;
    update();
}

void BoardCardView::leaveEvent(QEvent*) {
    m_hover = false;
    update();
}

void BoardCardView::mousePressEvent(QMouseEvent* event) {
    m_drag.press(*event);
}

void BoardCardView::mouseMoveEvent(QMouseEvent* event) {
    // Hover is also set on a move, in case the pointer is over the card without an enter event
    // having set it.
    if (!m_hover) {
        m_hover = true;
        update();
    }
    // The preview is the card's text, or "Card" for an empty one, 200 points wide and padded 8.
    m_drag.move(*event, handleRect(), this, DragPayload::Kind::boardCard, m_card.id, [this] {
        return HandleDrag::preview(
            m_card.text.isEmpty() ? QCoreApplication::translate("BoardCardView", "Card") : m_card.text,
            font(), palette(), 8, 200);
    });
}

void BoardCardView::mouseReleaseEvent(QMouseEvent* event) {
    // release runs on every button release so HandleDrag's state is always reset. A non-left
    // button, or no press point, goes to the base class.
    const std::optional<QPoint> pressAt = m_drag.release();
    if (event->button() != Qt::LeftButton || !pressAt) return QWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // The menu opens only while hovered, which is when its dots are painted. A click on the text
    // starts editing, and other clicks do nothing.
    if (m_hover && menuRect().contains(at))
        openMenu();
    else if (textRect().contains(at))
        beginEditing();
}

void BoardCardView::beginEditing() {
    if (m_editor) return;
    // The editor is a frameless child with no margin or fill, placed on textRect with the card
    // font. It therefore sits where the painted text was, with the caret at the end.
    m_editor = new QPlainTextEdit(this);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_editor->setPlaceholderText(placeholder());
    m_editor->setAccessibleName(QCoreApplication::translate("BoardCardView", "Card text"));
    m_editor->document()->setDocumentMargin(0);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setFont(font());
    m_editor->setPlainText(m_card.text);
    m_editor->moveCursor(QTextCursor::End);
    m_editor->setGeometry(textRect());
    m_editor->installEventFilter(this);
    // Each change is written into m_card at once, so a later setCard carrying the same card
    // returns early. The height is then relaid out and the text is emitted.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        m_card.text = m_editor->toPlainText();
        updateGeometry();
        emit textEdited(m_card.text);
    });
    m_editor->show();
    m_editor->setFocus();
    update();
}

void BoardCardView::endEditing() {
    if (!m_editor) return;
    m_editor->removeEventFilter(this);
    m_editor->hide();
    // Later: the focus change that ends the edit is still being delivered to the editor.
    m_editor->deleteLater();
    // The pointer is cleared at once, so beginEditing and setCard see no editor while the old one
    // waits for deletion.
    m_editor = nullptr;
    update();
}

bool BoardCardView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor) {
        if (event->type() == QEvent::FocusOut) endEditing();
        // Escape is consumed so the editor never handles it. A focus-out also ends editing but
        // still passes on to the editor.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            endEditing();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BoardCardView::openMenu() {
    // The menu is created once and refilled on every open, so the check mark follows the current
    // colour.
    if (!m_menu) m_menu = new QMenu(this);
    m_menu->clear();
    const qsizetype current = Palette::wrappedIndex(m_card.colorIndex, Palette::cards().size());
    for (qsizetype index = 0; index < Palette::cards().size(); ++index) {
        const QColor color = BlockStyle::paletteColor(Palette::cards()[index], palette());
        const auto draw = index == current ? Glyphs::checkedCircle : Glyphs::filledCircle;
        QAction* action = m_menu->addAction(Glyphs::icon(draw, color, 14), colorLabels().value(index));
        connect(action, &QAction::triggered, this, [this, index] { emit colorChosen(index); });
    }
    m_menu->addSeparator();
    connect(m_menu->addAction(QCoreApplication::translate("BoardCardView", "Delete card")),
            &QAction::triggered, this, &BoardCardView::deleteRequested);
    m_menu->popup(mapToGlobal(menuRect().bottomLeft()));
}

// A card shows no highlight while a drag is over it.
void BoardCardView::dragEnterEvent(QDragEnterEvent* event) {
    DragPayload::take(event, DragPayload::Kind::boardCard);
}

void BoardCardView::dropEvent(QDropEvent* event) {
    if (const auto dragged = DragPayload::take(event, DragPayload::Kind::boardCard)) emit dropped(*dragged);
}

} // namespace nimbral
