#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <functional>

class QLabel;

namespace nimbral {

// One round window button in the Mac's look: a coloured circle that shows its symbol while the
// pointer is over it, greyed while its window is not active. The shrink button also shows a hint.
// A button to assistive tools too: named by what it does and pressed by their action.
class TrafficLightButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { close, minimise, zoom, shrink };

    explicit TrafficLightButton(Kind kind, QWidget* parent = nullptr);
    ~TrafficLightButton() override;

    Kind kind() const { return m_kind; }
    std::function<void()> onClick;
    // The hover hint; empty for none.
    QString hintText;
    bool hintVisible() const;

    static QColor fillColor(Kind kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void showHint();
    void hideHint();
    void drawSymbol(QPainter& painter, const QRectF& circle) const;

    Kind m_kind;
    bool m_hovering = false;
    bool m_pressed = false;
    QPointer<QLabel> m_hint;
};

} // namespace nimbral
