#pragma once

#include <QPushButton>

namespace nimbral {

class Prefs;

// The way back out of click-through: a capsule in the chosen accent colour with the click-through
// symbol and a label, brighter and telling what a click does while the pointer is over it.
// Clicking it emits `clicked`, which the owner answers by turning click-through off.
class ClickThroughPill : public QPushButton {
    Q_OBJECT

public:
    static constexpr int capsuleHeight = 26;

    explicit ClickThroughPill(const Prefs& prefs, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    void showAccent();
    // The accent, fully opaque only while hovered.
    QColor fill() const;
    QRect capsule() const;

    const Prefs& m_prefs;
    bool m_hovered = false;
};

} // namespace nimbral
