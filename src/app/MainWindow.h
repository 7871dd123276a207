#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace nimbral {

class WindowButtons;

// The main window: frameless and translucent, its content clipped to a rounded rectangle, resized
// from its edges and moved from its top strip. Closing only hides it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    static constexpr int cornerRadius = 12;
    static constexpr QSize defaultSize{920, 620};
    static constexpr QSize minimumSize{380, 280};

    // The window's content; the window takes it over and deletes the one before.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    // The window buttons stand at the top-left corner until the content takes them into its layout.
    WindowButtons* windowButtons() const { return m_buttons; }

    // The lasting warning shown at the bottom of the window; empty hides it.
    void setWarning(const QString& text);
    QString warning() const;

    // What shows under the content's see-through glass: nothing where a compositor shows the
    // desktop, otherwise a plain colour, because a see-through window there shows black.
    void setBackdrop(const QColor& color);

signals:
    void hidden();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::Edges edgesAt(const QPoint& point) const;
    void placeWarning();

    QVBoxLayout* m_layout;
    QPointer<QWidget> m_content;
    WindowButtons* m_buttons;
    QLabel* m_warning;
    QColor m_backdrop = Qt::transparent;
};

} // namespace nimbral
