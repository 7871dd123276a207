#pragma once

#include <QAbstractButton>
#include <QColor>
#include <optional>

namespace nimbral {

// A round colour button of the settings: a filled circle with a thicker outline while it is the
// chosen one. A swatch without a colour of its own is drawn in the text colour with an "A" on it.
class Swatch : public QAbstractButton {
    Q_OBJECT

public:
    Swatch(std::optional<QColor> color, int diameter, qreal selectedOutline, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    qreal outlineWidth() const { return isChecked() ? m_selectedOutline : 1.0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_color;
    int m_diameter;
    qreal m_selectedOutline;
};

} // namespace nimbral
