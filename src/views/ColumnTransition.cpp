/*
 * Drives each sliding column's shown fraction between 0 and 1 with a single 0-to-1 animation.
 * moveTo records where the columns stand and where they go, step interpolates every column, and
 * settle hides the columns sent to 0 and emits settled.
 */
#include "views/ColumnTransition.h"

#include "views/SlidingColumn.h"

#include <QVariantAnimation>

namespace nimbral {

ColumnTransition::ColumnTransition(QList<SlidingColumn*> columns, QObject* parent)
    : QObject(parent)
    , m_columns(std::move(columns))
    , m_motion(new QVariantAnimation(this)) {
    m_motion->setStartValue(0.0);
    m_motion->setEndValue(1.0);
    m_motion->setDuration(durationMs);
    m_motion->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_motion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { step(v.toDouble()); });
    connect(m_motion, &QVariantAnimation::finished, this, &ColumnTransition::settle);
}

bool ColumnTransition::isMoving() const {
    return m_motion->state() == QAbstractAnimation::Running;
}

void ColumnTransition::moveTo(const QList<bool>& shown, bool animated) {
    QList<double> to;
    // shown needs an entry for every column, because later steps read m_to at each column index.
    for (bool column : shown)
        to.append(column ? 1.0 : 0.0);
    // A repeat of the same targets during a motion is ignored, so the animation is not restarted.
    if (isMoving() && to == m_to) return;
    m_motion->stop();
    m_from.clear();
    // Starting from each column's current fraction lets a reversal begin where the motion stopped.
    for (SlidingColumn* column : m_columns)
        m_from.append(column->shown());
    m_to = to;
    // With no animation, or nothing to change, the columns jump to the end and settle at once, and
    // settled is still emitted.
    if (!animated || m_from == m_to) {
        step(1.0);
        return settle();
    }
    // A column counts as shown from the moment it starts to enter until it has left.
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_to[i] > 0) m_columns[i]->show();
    m_motion->start();
}

void ColumnTransition::settle() {
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_columns[i]->setVisible(m_to[i] > 0);
    Q_EMIT settled();
}

void ColumnTransition::step(double progress) {
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_columns[i]->setShown(m_from[i] + (m_to[i] - m_from[i]) * progress);
}

} // namespace nimbral
