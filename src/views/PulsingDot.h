#pragma once

#include <QWidget>

class QAbstractAnimation;

namespace nimbral {

// The red dot of dictation: it grows and shrinks around its centre for as long as it is shown.
class PulsingDot : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE setScale)

public:
    static constexpr int diameter = 10;

    explicit PulsingDot(QWidget* parent = nullptr);

    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    bool isPulsing() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal m_scale = 1.0;
    QAbstractAnimation* m_pulse;
};

} // namespace nimbral
