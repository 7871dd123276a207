/*
 * Draws one checklist item and turns pointer, key and drag input into signals the list acts on.
 * The handle, done circle and delete cross are painted in rectangles that the geometry methods
 * derive from the row's size, and the text field is placed between them on resize. setItem applies
 * outside changes and, when the done state flips, restyles the text and starts a short scaling of
 * the tick. Hover controls the tint, the handle's visibility, the cross and the delete tooltip.
 */
#include "blocks/ChecklistRow.h"

#include "blocks/BlockStyle.h"
#include "blocks/DragPayload.h"
#include "blocks/Glyphs.h"
#include "blocks/HandleDrag.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>

namespace nimbral {
namespace {

// Pixel sizes: the handle sits at the left, then the done circle, then the text field, and the
// delete cross is at the right.
constexpr int padX = 6;
constexpr int padY = 5;
constexpr int gap = 8;
constexpr QSize handleSize{12, 20};
constexpr int doneSide = 20;
constexpr int deleteSide = 12;

} // namespace

ChecklistRow::ChecklistRow(const ChecklistItem& item, const QColor& accent, QWidget* parent)
    : QWidget(parent)
    , m_item(item)
    , m_accent(accent)
    , m_field(new QLineEdit(this)) {
    // Lets the row take checklist-item drags and show a drop line at its top edge.
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_field->setFrame(false);
    m_field->setPlaceholderText(QCoreApplication::translate("ChecklistRow", "To do"));
    m_field->setAccessibleName(QCoreApplication::translate("ChecklistRow", "Item text"));
    // The font first: a font set after the text lays the text out a second time.
    showDone();
    m_field->setText(item.text);
    // Puts the caret at the start so a long text is shown from its beginning.
    m_field->setCursorPosition(0);
    m_field->installEventFilter(this);
    // textEdited fires only for typing, not for setText, so changes applied in setItem are not
    // sent back as edits.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_item.text = text;
        nameForReaders();
        emit textEdited(text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, &ChecklistRow::submitted);
}

void ChecklistRow::setItem(const ChecklistItem& item) {
    // The text is set only when it differs, so a change echoed back while typing does not reset
    // the field; the caret is clamped, so caret 10 with a new 4-character text goes to 4.
    if (item.text != m_field->text()) {
        const int caret = m_field->cursorPosition();
        m_field->setText(item.text);
        m_field->setCursorPosition(std::min(caret, int(item.text.size())));
    }
    const bool doneChanged = item.done != m_item.done;
    m_item = item;
    nameForReaders();
    // Restyling and the tick run only when done flips, not on text changes.
    if (!doneChanged) return;
    showDone();
    tickAnimation()->start();
}

// Made at the first tick, so a long list opens without one animation per row.
QVariantAnimation* ChecklistRow::tickAnimation() {
    if (m_tick) return m_tick;
    m_tick = new QVariantAnimation(this);
    m_tick->setDuration(150);
    m_tick->setEasingCurve(QEasingCurve::OutCubic);
    // The circle grows from 55% to full size in 150 ms, repainting only the done rectangle.
    m_tick->setStartValue(0.55);
    m_tick->setEndValue(1.0);
    connect(m_tick, &QVariantAnimation::valueChanged, this, [this] { update(doneRect()); });
    return m_tick;
}

// The row paints its tick, handle and cross: a screen reader hears the item and whether it is done.
void ChecklistRow::nameForReaders() {
    // An empty item not done is read as "To do, not done".
    setAccessibleName(QStringLiteral("%1, %2").arg(
        m_item.text.isEmpty() ? QCoreApplication::translate("ChecklistRow", "To do") : m_item.text,
        m_item.done ? QCoreApplication::translate("ChecklistRow", "done")
                    : QCoreApplication::translate("ChecklistRow", "not done")));
}

// Strikes out and greys the text of done items, and repaints the circle to show the new state.
void ChecklistRow::showDone() {
    nameForReaders();
    QFont font = BlockStyle::font(16);
    font.setStrikeOut(m_item.done);
    m_field->setFont(font);
    QPalette palette = m_field->palette();
    // The field sits on the row's own background, which shows the hover tint.
    palette.setColor(QPalette::Base, Qt::transparent);
    const QColor text =
        m_item.done ? BlockStyle::secondary(this->palette()) : BlockStyle::primary(this->palette());
    palette.setColor(QPalette::Text, text);
    m_field->setPalette(palette);
    update(doneRect());
}

QRect ChecklistRow::handleRect() const {
    // The handle sits 6 px from the left, centred vertically.
    return {QPoint(padX, (height() - handleSize.height()) / 2), handleSize};
}

QRect ChecklistRow::doneRect() const {
    // With the handle 12 px wide at x 6, the circle starts at 6+12+8 = 26.
    return {handleRect().right() + 1 + gap, (height() - doneSide) / 2, doneSide, doneSide};
}

QRect ChecklistRow::deleteRect() const {
    // The cross sits 6 px from the right edge, centred vertically.
    return {width() - padX - deleteSide, (height() - deleteSide) / 2, deleteSide, deleteSide};
}

QSize ChecklistRow::sizeHint() const {
    const int inner = std::max({m_field->sizeHint().height(), doneSide, handleSize.height()});
    // The width is 12+12+20+12+24 plus 80 for text, or 160 in all; the height is the tallest part
    // plus 5 px above and below.
    return {padX * 2 + handleSize.width() + doneSide + deleteSide + gap * 3 + 80, inner + padY * 2};
}

void ChecklistRow::resizeEvent(QResizeEvent*) {
    const int left = doneRect().right() + 1 + gap;
    const int right = deleteRect().left() - gap;
    const int fieldHeight = m_field->sizeHint().height();
    // The field fills the space between the circle and the cross, less a gap on each side, and its
    // width never goes below 0.
    m_field->setGeometry(left, (height() - fieldHeight) / 2, std::max(0, right - left), fieldHeight);
}

void ChecklistRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hover) {
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()), 7, 7);
        painter.fillPath(background, BlockStyle::primary(palette(), 0.06));
    }
    if (m_dropTarget) painter.fillRect(QRect(0, 0, width(), 2), m_accent);
    // Barely visible rather than invisible, so the handle still takes the press that starts a drag.
    painter.setOpacity(m_hover ? 1.0 : 0.001);
    Glyphs::handle(painter, handleRect(), BlockStyle::tertiary(palette()));
    painter.setOpacity(1.0);
    // Outside the animation the circle is drawn at full size.
    const double scale =
        m_tick && m_tick->state() == QAbstractAnimation::Running ? m_tick->currentValue().toDouble() : 1.0;
    QRectF mark(QPointF(), QSizeF(doneRect().size()) * scale);
    mark.moveCenter(QRectF(doneRect()).center());
    if (m_item.done)
        Glyphs::checkedCircle(painter, mark, BlockStyle::green(palette()));
    else
        Glyphs::circle(painter, mark, BlockStyle::secondary(palette()));
    // The cross is drawn only on hover, matching the hover check in the delete tooltip and
    // release.
    if (m_hover)
        Glyphs::xmark(painter, deleteRect().adjusted(1, 1, -1, -1), BlockStyle::secondary(palette()));
}

// Tooltips depend on where the pointer is; returning true keeps the default tooltip from showing,
// and elsewhere in the row any tip is hidden.
bool ChecklistRow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        QString tip;
        if (handleRect().contains(at))
            tip = QCoreApplication::translate("ChecklistRow", "Drag to reorder");
        else if (m_hover && deleteRect().contains(at))
            tip = QCoreApplication::translate("ChecklistRow", "Delete item");
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

bool ChecklistRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_field || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier except the keypad one lets the key through, so Shift+Up still selects text in
    // the field.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    switch (key->key()) {
    case Qt::Key_Up:
        emit navigated(BlockNav::up);
        return true;
    case Qt::Key_Down:
        emit navigated(BlockNav::down);
        return true;
    case Qt::Key_Backspace:
        // Backspace works as usual unless the caret is at the start with nothing selected; only
        // then does the row ask to be merged.
        if (m_field->cursorPosition() != 0 || m_field->hasSelectedText()) return false;
        emit backspacedAtStart();
        return true;
    default:
        return false;
    }
}

void ChecklistRow::setHover(bool hover) {
    if (hover == m_hover) return;
    m_hover = hover;
    update();
}

void ChecklistRow::setDropTarget(bool target) {
    if (target == m_dropTarget) return;
    m_dropTarget = target;
    // Only the 2 px line at the top changes, so only that strip is repainted.
    update(0, 0, width(), 2);
}

void ChecklistRow::enterEvent(QEnterEvent*) {
    setHover(true);
}

void ChecklistRow::leaveEvent(QEvent*) {
    setHover(false);
}

void ChecklistRow::mousePressEvent(QMouseEvent* event) {
    m_drag.press(*event);
}

// The preview is the item's text, or "Item" for an empty one, padded 6 points.
void ChecklistRow::mouseMoveEvent(QMouseEvent* event) {
    setHover(true);
    m_drag.move(*event, handleRect(), this, DragPayload::Kind::checklistItem, m_item.id, [this] {
        return HandleDrag::preview(m_item.text.isEmpty() ? QCoreApplication::translate("ChecklistRow", "Item")
                                                         : m_item.text,
                                   m_field->font(), palette(), 6);
    });
}

void ChecklistRow::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<QPoint> pressAt = m_drag.release();
    // A release with no recorded press, or of another button, goes to default handling.
    if (event->button() != Qt::LeftButton || !pressAt) return QWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // Press and release must both fall in the same rectangle, so pressing on the circle and
    // sliding off does not toggle.
    if (doneRect().contains(at) && doneRect().contains(*pressAt))
        emit toggled();
    else if (m_hover && deleteRect().contains(at) && deleteRect().contains(*pressAt))
        emit deleteRequested();
}

void ChecklistRow::dragEnterEvent(QDragEnterEvent* event) {
    // Only checklist-item payloads light the drop line; other drags leave the row as it is.
    if (DragPayload::take(event, DragPayload::Kind::checklistItem)) setDropTarget(true);
}

void ChecklistRow::dragLeaveEvent(QDragLeaveEvent*) {
    setDropTarget(false);
}

void ChecklistRow::dropEvent(QDropEvent* event) {
    // The line is cleared before the signal, as the list may rebuild the rows in response.
    setDropTarget(false);
    if (const auto dragged = DragPayload::take(event, DragPayload::Kind::checklistItem))
        emit dropped(*dragged);
}

} // namespace nimbral
