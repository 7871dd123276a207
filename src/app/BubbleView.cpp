/*
 * Paints the round bubble and turns mouse input into its callbacks. A left press records the
 * global press point and the window's position. A move past the threshold switches to dragging and
 * shifts the window by the same offset. The release then reports either the new position through
 * onMoved or a click through onClick. Hovering changes only the drawing and the cursor, and every
 * callback is checked for emptiness before it is called.
 */
#include "app/BubbleView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace nimbral {

BubbleView::BubbleView(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    // The translucent background lets the corners outside the painted circle show through.
    setAttribute(Qt::WA_TranslucentBackground);
    // Together with WindowDoesNotAcceptFocus, showing and clicking the bubble leave keyboard focus
    // where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_Hover);
    setFixedSize(size, size);
    setWindowTitle(QStringLiteral("Nimbral"));
}

void BubbleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The glass is inset 6 on each side: a 48-point circle inside the 60-point widget.
    const QRectF glass = QRectF(rect()).adjusted(6, 6, -6, -6);
    // A soft shadow below the glass, offset 2 points downwards.
    for (int i = 0; i < 4; ++i) {
        painter.setPen(Qt::NoPen);
        // Four ellipses, each one point wider than the last, with alphas 18, 14, 10 and 6, so the
        // shadow fades towards its edge.
        painter.setBrush(QColor(0, 0, 0, 18 - 4 * i));
        painter.drawEllipse(glass.translated(0, 2).adjusted(-i, -i, i, i));
    }
    // Hovering raises the glass's alpha from 0.82 × 0.85 ≈ 0.70 to 0.82 and brightens the rim and
    // the ink.
    const qreal glassAlpha = m_hovering ? 1.0 : 0.85;
    painter.setBrush(QColor::fromRgbF(0.16f, 0.16f, 0.18f, float(0.82 * glassAlpha)));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, m_hovering ? 0.85f : 0.5f), 1.2));
    painter.drawEllipse(glass);

    // The note glyph: a page with three text lines.
    const QColor ink = QColor::fromRgbF(1, 1, 1, m_hovering ? 1.0f : 0.75f);
    // A 14 by 17 page centred on the glass.
    const QRectF page(glass.center().x() - 7, glass.center().y() - 8.5, 14, 17);
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(page, 2.5, 2.5);
    for (int line = 0; line < 3; ++line) {
        const qreal y = page.top() + 5 + line * 3.5;
        // Lines at 5, 8.5 and 12 below the page top. The last stops 6 short of the right edge
        // instead of 3.5, which makes it shorter.
        painter.drawLine(QPointF(page.left() + 3.5, y), QPointF(page.right() - (line == 2 ? 6 : 3.5), y));
    }
}

void BubbleView::enterEvent(QEnterEvent*) {
    m_hovering = true;
    setCursor(Qt::PointingHandCursor);
    update();
}

void BubbleView::leaveEvent(QEvent*) {
    m_hovering = false;
    unsetCursor();
    update();
}

void BubbleView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_pressed = true;
    m_downPoint = event->globalPosition().toPoint();
    m_startOrigin = pos();
    m_dragged = false;
}

void BubbleView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) return;
    const QPoint moved = event->globalPosition().toPoint() - m_downPoint;
    // Manhattan length, so a (2, 2) move counts as 4 and starts the drag. Once started, the drag
    // lasts until release, even if the pointer comes back.
    if (!m_dragged && moved.manhattanLength() > dragThreshold) m_dragged = true;
    // The window moves from the origin saved at the press plus the total offset, so small steps do
    // not add up errors.
    if (m_dragged) move(m_startOrigin + moved);
}

void BubbleView::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no recorded left press, such as one whose press happened elsewhere, is
    // ignored.
    if (event->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    if (m_dragged) {
        if (onMoved) onMoved(pos());
    } else if (onClick) {
        onClick();
    }
}

void BubbleView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is built for each request, and exec blocks until an item is chosen or the menu is
    // dismissed.
    QMenu menu(this);
    menu.addAction(tr("Open Nimbral"), this, [this] {
        if (onClick) onClick();
    });
    menu.addAction(tr("Quick Note"), this, [this] {
        if (onQuickNote) onQuickNote();
    });
    menu.addSeparator();
    menu.addAction(tr("Quit Nimbral"), this, [this] {
        if (onQuit) onQuit();
    });
    menu.exec(event->globalPos());
}

} // namespace nimbral
