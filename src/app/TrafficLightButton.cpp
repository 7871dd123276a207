/*
 * Draws a round window-control button by hand and tracks hover and press itself. Painting reads
 * the kind, whether the window is active, and the hover and pressed flags. Enter, leave, press and
 * release set those flags and repaint, and a release inside the button calls click, which runs
 * onClick. When hintText is set, a hint label in its own tooltip window appears on hover and hides
 * on press or leave.
 */
#include "app/TrafficLightButton.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace nimbral {
namespace {

QString nameOf(TrafficLightButton::Kind kind) {
    switch (kind) {
    case TrafficLightButton::Kind::close:
        return QCoreApplication::translate("TrafficLightButton", "Close");
    case TrafficLightButton::Kind::minimise:
        return QCoreApplication::translate("TrafficLightButton", "Minimize");
    case TrafficLightButton::Kind::zoom:
        return QCoreApplication::translate("TrafficLightButton", "Zoom");
    case TrafficLightButton::Kind::shrink:
        return QCoreApplication::translate("TrafficLightButton", "Shrink to bubble");
    }
    return {};
}

} // namespace

TrafficLightButton::TrafficLightButton(Kind kind, QWidget* parent)
    : QAbstractButton(parent)
    , m_kind(kind) {
    // Fixed at 14 by 14 and never focused, so clicking it leaves keyboard focus where it was.
    setFixedSize(14, 14);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::ArrowCursor);
    setAccessibleName(nameOf(kind));
    // clicked follows click, whether mouseReleaseEvent or an accessibility press action calls it,
    // so both paths run onClick.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick) onClick();
    });
}

TrafficLightButton::~TrafficLightButton() {
    // The hint has no parent, so the button deletes it; the QPointer is null if it is already
    // gone.
    delete m_hint;
}

QColor TrafficLightButton::fillColor(Kind kind) {
    switch (kind) {
    case Kind::close:
        return QColor(0xFF, 0x5F, 0x57);
    case Kind::minimise:
        return QColor(0xFE, 0xBC, 0x2E);
    case Kind::zoom:
        return QColor(0x28, 0xC8, 0x40);
    case Kind::shrink:
        return QColor::fromRgbF(0.26f, 0.56f, 1.0f);
    }
    return {};
}

bool TrafficLightButton::hintVisible() const {
    return m_hint && m_hint->isVisible();
}

void TrafficLightButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel less than the smaller side keeps the half-pixel outline inside the widget: at 14
    // by 14 the circle is 13 across, offset by 0.5.
    const qreal diameter = std::min(width(), height()) - 1;
    const QRectF circle((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
    const bool active = !window() || window()->isActiveWindow();
    // In an inactive window every kind turns the same translucent grey, with alpha 115 of 255.
    QColor fill = active ? fillColor(m_kind) : QColor(128, 128, 128, qRound(255 * 0.45));
    // Pressing scales each colour channel to three quarters and keeps alpha; for example, the
    // close red 255,95,87 becomes about 191,71,65.
    if (m_pressed)
        fill =
            QColor::fromRgbF(fill.redF() * 0.75f, fill.greenF() * 0.75f, fill.blueF() * 0.75f, fill.alphaF());
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0, 0, 0, qRound(255 * 0.18)), 0.5));
    painter.drawEllipse(circle);
    // The shrink symbol shows whenever the window is active, at alpha 0.45 until hovered; the
    // other symbols show only on hover.
    if (m_hovering || (m_kind == Kind::shrink && active)) drawSymbol(painter, circle);
}

// The symbols are drawn, not taken from a font, so they sit exactly in the circle's centre.
void TrafficLightButton::drawSymbol(QPainter& painter, const QRectF& circle) const {
    const qreal alpha = m_hovering ? 0.7 : 0.45;
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, alpha), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QPointF c = circle.center();
    // r is a quarter of the diameter, about 3.25 px at 13 across; the cross reaches r along each
    // diagonal, and the bars reach 1.2 r.
    const qreal r = circle.width() * 0.25;
    switch (m_kind) {
    case Kind::close:
        painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        break;
    case Kind::minimise:
        painter.drawLine(c + QPointF(-r * 1.2, 0), c + QPointF(r * 1.2, 0));
        break;
    case Kind::zoom:
        painter.drawLine(c + QPointF(-r * 1.2, 0), c + QPointF(r * 1.2, 0));
        painter.drawLine(c + QPointF(0, -r * 1.2), c + QPointF(0, r * 1.2));
        break;
    case Kind::shrink: {
        // Two filled arrow heads meeting at the centre from opposite corners.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0, 0, 0, alpha));
        // Each head is a right triangle with legs 1.5 r and its corner 0.6 px from the centre, one
        // pointing up-left and one down-right.
        const qreal a = r * 1.5, gap = 0.6;
        for (const qreal side : {-1.0, 1.0}) {
            const QPointF tip = c + QPointF(side * gap, side * gap);
            painter.drawPolygon(QPolygonF{tip, tip + QPointF(side * a, 0), tip + QPointF(0, side * a)});
        }
        break;
    }
    }
}

void TrafficLightButton::enterEvent(QEnterEvent*) {
    m_hovering = true;
    update();
    showHint();
}

void TrafficLightButton::leaveEvent(QEvent*) {
    m_hovering = false;
    // Leaving drops the press, so a release after dragging out does not click.
    m_pressed = false;
    hideHint();
    update();
}

void TrafficLightButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_pressed = true;
    hideHint();
    update();
}

void TrafficLightButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    update();
    // Only a left release inside the button that followed a press on it clicks.
    if (rect().contains(event->position().toPoint())) click();
}

bool TrafficLightButton::event(QEvent* event) {
    // Activation changes switch the fill between the kind's colour and grey, so the button
    // repaints.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) update();
    return QAbstractButton::event(event);
}

void TrafficLightButton::showHint() {
    if (hintText.isEmpty()) return;
    if (!m_hint) {
        // A parentless tooltip window, so it can reach past the button and its window; it ignores
        // the mouse and never takes activation. It is made once, with the hint text of that
        // moment.
        m_hint = new QLabel(hintText, nullptr,
                            Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_hint->setAttribute(Qt::WA_ShowWithoutActivating);
        m_hint->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 199);"
                                             " border-radius: 6px; padding: 5px 10px; font-weight: 500;"
                                             " font-size: 11px; }"));
        m_hint->adjustSize();
    }
    // Moved on each show to 4 px left of the button and 6 px below it, in screen coordinates.
    m_hint->move(mapToGlobal(QPoint(-4, height() + 6)));
    m_hint->show();
}

void TrafficLightButton::hideHint() {
    if (m_hint) m_hint->hide();
}

} // namespace nimbral
