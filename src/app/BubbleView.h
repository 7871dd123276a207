#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

namespace nimbral {

// The shrunk window: a 60-point floating round glyph on every desktop. A click brings the window
// back; a drag of more than 3 points moves it; its context menu offers a quick note and quitting.
class BubbleView : public QWidget {
    Q_OBJECT
public:
    explicit BubbleView(QWidget* parent = nullptr);

    static constexpr int size = 60;
    static constexpr int dragThreshold = 3;

    std::function<void()> onClick;
    std::function<void(QPoint)> onMoved;
    std::function<void()> onQuickNote;
    std::function<void()> onQuit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPoint m_downPoint;
    QPoint m_startOrigin;
    bool m_dragged = false;
    bool m_pressed = false;
    bool m_hovering = false;
};

} // namespace nimbral
