/*
 * Implements a frameless, translucent top-level window that paints its own rounded background,
 * clips itself to that shape, and moves and resizes itself. An application-wide event filter sees
 * mouse events for every widget inside the window. It sets resize cursors near the edges, starts a
 * system resize or move on a press, and toggles maximize on a double-click in the top strip. The
 * warning label and the window buttons float above the content and are raised again whenever the
 * content is replaced.
 */
#include "app/MainWindow.h"

#include "app/WindowButtons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWindow>

namespace nimbral {
namespace {

// Width in pixels of the band along each edge that resizes; where two bands meet at a corner, the
// resize is diagonal.
constexpr int resizeMargin = 6;
constexpr int dragStrip = 38;

QRegion roundedRegion(const QRect& rect, int radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), radius, radius);
    // The rounded path is flattened to a polygon because QRegion has no curves, so the mask is a
    // stepped approximation of the painted outline.
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_layout(new QVBoxLayout(this))
    , m_buttons(new WindowButtons(this))
    , m_warning(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Nimbral"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumSize(minimumSize);
    setFocusPolicy(Qt::ClickFocus);
    resize(defaultSize);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Placed once: from then on the content that takes the buttons in lays them out.
    m_buttons->move(0, 4);
    m_warning->setObjectName(QStringLiteral("saveWarning"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(196, 43, 28, 230);"
                                            " border-radius: 8px; padding: 6px 10px; }"));
    m_warning->hide();
    // Presses anywhere in the window are looked at first for the edges and the drag strip.
    qApp->installEventFilter(this);
}

void MainWindow::setContent(QWidget* content) {
    // m_content is a QPointer, so content already destroyed elsewhere leaves it null and the
    // delete does nothing.
    delete m_content;
    m_content = content;
    m_layout->addWidget(content);
    // The newly added content stacks above the earlier children, so the buttons and the warning
    // are raised back on top of it.
    m_buttons->raise();
    m_warning->raise();
}

void MainWindow::setWarning(const QString& text) {
    m_warning->setText(text);
    m_warning->setVisible(!text.isEmpty());
    placeWarning();
}

QString MainWindow::warning() const {
    return m_warning->isVisible() ? m_warning->text() : QString();
}

void MainWindow::setBackdrop(const QColor& color) {
    m_backdrop = color;
    update();
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 128, 128, 90), 1));
    painter.setBrush(m_backdrop);
    // Inset by half a pixel so the one-pixel border falls on pixel centres inside the masked area.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The mask clips the content to the rounded corners also where no compositor blends them.
    setMask(roundedRegion(rect(), cornerRadius));
    placeWarning();
}

void MainWindow::placeWarning() {
    const int margin = 12;
    // The label spans the width less 12 pixels on each side; adjustSize then sets its height from
    // the wrapped text, and move uses that height to keep it 12 pixels above the bottom.
    m_warning->setFixedWidth(width() - 2 * margin);
    m_warning->adjustSize();
    m_warning->move(margin, height() - m_warning->height() - margin);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

void MainWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only a hide the program itself causes emits hidden; a hide the window system sends on its
    // own does not.
    if (!event->spontaneous()) emit hidden();
}

Qt::Edges MainWindow::edgesAt(const QPoint& point) const {
    Qt::Edges edges;
    if (point.x() < resizeMargin) edges |= Qt::LeftEdge;
    if (point.x() >= width() - resizeMargin) edges |= Qt::RightEdge;
    if (point.y() < resizeMargin) edges |= Qt::TopEdge;
    if (point.y() >= height() - resizeMargin) edges |= Qt::BottomEdge;
    return edges;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the program passes here: the cheap test of the type comes first.
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events for widgets in other windows, or arriving before the native window exists, are left
    // alone, since system move and resize need windowHandle.
    if (!widget || widget->window() != this || !windowHandle()) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = mapFromGlobal(mouse->globalPosition().toPoint());
    const Qt::Edges edges = edgesAt(point);
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        const bool diagonal =
            (edges & (Qt::LeftEdge | Qt::RightEdge)) && (edges & (Qt::TopEdge | Qt::BottomEdge));
        const bool falling =
            edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        if (!edges)
            unsetCursor();
        else if (diagonal)
            setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        else
            setCursor(edges & (Qt::LeftEdge | Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        return false;
    }
    if (mouse->button() != Qt::LeftButton) return false;
    // Buttons and other controls in the strip keep their clicks; the bare strip moves the window.
    const bool bare = widget == this || widget == m_content || widget == m_buttons;
    if (type == QEvent::MouseButtonDblClick) {
        if (!bare || point.y() >= dragStrip) return false;
        isMaximized() ? showNormal() : showMaximized();
        return true;
    }
    // Edges are tested before the strip, so a press within six pixels of the top resizes rather
    // than moves; the press is consumed only if the system accepted the resize.
    if (edges) return windowHandle()->startSystemResize(edges);
    if (bare && point.y() < dragStrip) return windowHandle()->startSystemMove();
    return false;
}

} // namespace nimbral
