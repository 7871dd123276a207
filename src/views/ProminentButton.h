#pragma once

#include <QPushButton>

namespace nimbral {

// A small push button filled with the accent colour, for the one action a floating panel offers.
class ProminentButton : public QPushButton {
    Q_OBJECT

public:
    explicit ProminentButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nimbral
