#pragma once

#include <QList>
#include <QObject>

class QVariantAnimation;

namespace nimbral {

class SlidingColumn;

// Brings sliding columns to whether they should show: at once, or with a short ease-in-out from
// wherever they stand, so a change that comes while they move turns them around smoothly.
class ColumnTransition : public QObject {
    Q_OBJECT

public:
    static constexpr int durationMs = 220;

    ColumnTransition(QList<SlidingColumn*> columns, QObject* parent = nullptr);

    // `shown` holds one flag per column, in the order they were given.
    void moveTo(const QList<bool>& shown, bool animated);
    bool isMoving() const;

Q_SIGNALS:
    // The columns stand where they were sent.
    void settled();

private:
    void step(double progress);
    void settle();

    QList<SlidingColumn*> m_columns;
    QList<double> m_from;
    QList<double> m_to;
    QVariantAnimation* m_motion;
};

} // namespace nimbral
