#pragma once

#include "text/Color.h"

#include <QAbstractButton>

namespace nimbral {

// A round button filled with a text colour, drawn for the window's light or dark appearance.
class ColorSwatch : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int diameter = 20;

    ColorSwatch(const Color& color, const QString& name, QWidget* parent = nullptr);

    const Color& color() const { return m_color; }
    QSize sizeHint() const override { return {diameter, diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color m_color;
};

} // namespace nimbral
