#pragma once

#include <QAbstractButton>

namespace nimbral {

// One ink colour of the drawing toolbar: a 16-point dot with a faint rim, ringed in the accent
// colour while it is the current ink. The current ink is the checked one, so screen readers say
// which it is.
class InkSwatch : public QAbstractButton {
    Q_OBJECT

public:
    InkSwatch(QColor color, QColor accent, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setCurrent(bool current) { setChecked(current); }
    bool isCurrent() const { return isChecked(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QColor m_accent;
};

} // namespace nimbral
