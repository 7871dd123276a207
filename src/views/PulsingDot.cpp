/*
 * Draws a filled red circle whose size is driven by the "scale" property, which a looping
 * animation sweeps up to the largest scale and back down. The animation runs only while the widget
 * is shown: showEvent starts it, hideEvent stops it and returns the scale to the smallest. Each
 * scale change repaints, and paintEvent draws the circle centred at diameter times scale.
 */
#include "views/PulsingDot.h"

#include "views/ViewStyle.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace nimbral {

namespace {

constexpr qreal smallest = 0.8;
constexpr qreal largest = 1.3;
constexpr int halfPeriodMs = 600;

// The animation finds the property by the name "scale", so it must match the class's Q_PROPERTY;
// two swings of 600 ms make one 1.2-second pulse, eased at both turns.
QPropertyAnimation* swing(QObject* dot, qreal from, qreal to) {
    auto* animation = new QPropertyAnimation(dot, "scale");
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(halfPeriodMs);
    animation->setEasingCurve(QEasingCurve::InOutSine);
    return animation;
}

} // namespace

PulsingDot::PulsingDot(QWidget* parent)
    : QWidget(parent) {
    // Room for the dot at its largest, so the layout never moves while it pulses.
    const int side = qCeil(diameter * largest) + 1;
    setFixedSize(side, side);
    auto* pulse = new QSequentialAnimationGroup(this);
    pulse->addAnimation(swing(this, smallest, largest));
    pulse->addAnimation(swing(this, largest, smallest));
    // A loop count of -1 repeats until stop() is called.
    pulse->setLoopCount(-1);
    m_pulse = pulse;
    // Starting at the smallest scale matches the first swing's start value, so the first frame
    // does not jump.
    m_scale = smallest;
}

void PulsingDot::setScale(qreal scale) {
    m_scale = scale;
    update();
}

bool PulsingDot::isPulsing() const {
    return m_pulse->state() == QAbstractAnimation::Running;
}

void PulsingDot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_pulse->start();
}

void PulsingDot::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_pulse->stop();
    // No repaint is asked for here, since a hidden widget is not painted.
    m_scale = smallest;
}

void PulsingDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The system red of the light and the dark appearance.
    painter.setBrush(ViewStyle::isDark(palette()) ? QColor(255, 69, 58) : QColor(255, 59, 48));
    // At a scale of 1.3 the radius is 6.5 pixels.
    const qreal radius = diameter * m_scale / 2;
    painter.drawEllipse(QRectF(rect()).center(), radius, radius);
}

} // namespace nimbral
