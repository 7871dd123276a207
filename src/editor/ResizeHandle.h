#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace nimbral {

// The strip under a board, mind map or drawing that changes the block's height by dragging. A drag
// starts after 10 points and keeps the height between 160 and 1400 points.
class ResizeHandle : public QWidget {
    Q_OBJECT

public:
    static constexpr double minimumHeight = 160;
    static constexpr double maximumHeight = 1400;
    static constexpr int dragThreshold = 10;

    explicit ResizeHandle(QWidget* parent = nullptr);

    std::function<double()> height;        // the block's height now
    std::function<void(double)> setHeight; // a new height for the block
    void setHovered(bool hovered);

    static double clamped(double height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_hovered = false;
    std::optional<double> m_pressY;      // where the button went down, in global coordinates
    std::optional<double> m_resizeStart; // the height when the drag started
};

} // namespace nimbral
