/*
 * Draws the floating slash menu: a frameless tooltip window with a scroll area that holds one row
 * widget per menu item. The menu's itemsChanged signal rebuilds every row, and selectedChanged
 * repaints them and scrolls the chosen row into view. place sizes the card and positions it under
 * or over the "/". Rows select on hover and run their command on a left click, while the window
 * never takes focus, so typing stays in the text view.
 */
#include "editor/SlashMenuPanel.h"

#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"
#include "editor/SlashMenu.h"
#include "prefs/Prefs.h"
#include "viewstyle/ScrollBarStyle.h"
#include "viewstyle/Symbols.h"
#include "viewstyle/TextColors.h"
#include "viewstyle/ViewText.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace nimbral {

namespace {

// One command: its symbol on a faint square, its title and its typing shortcut.
class SlashMenuRow : public QWidget {
public:
    // Copies its command at construction, so rows must be rebuilt whenever the items change; the
    // index is the row's position in the menu's items.
    SlashMenuRow(SlashMenu& menu, int index, QWidget* parent)
        : QWidget(parent)
        , m_menu(menu)
        , m_index(index)
        , m_command(menu.items()[index]) {
        setFixedHeight(30);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(m_command.title);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor label = palette().color(QPalette::WindowText);
        // The selected row gets a rounded accent fill at 30% opacity.
        if (m_menu.selected() == m_index) {
            QColor accent = EditorBridge::shared().prefs().accent();
            accent.setAlphaF(0.30);
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent);
            painter.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        // In the 30-pixel row, the 24-pixel box sits 3 pixels from the top and bottom. The icon is
        // inset 4 pixels, to 16 by 16.
        const QRectF box(6, (height() - 24) / 2.0, 24, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TextColors::primary(palette(), 0.08));
        painter.drawRoundedRect(box, 5, 5);
        const QIcon icon = Symbols::icon(m_command.symbol);
        if (!icon.isNull()) {
            icon.paint(&painter, box.adjusted(4, 4, -4, -4).toRect());
        } else {
            painter.setPen(label);
            painter.setFont(ViewText::sized(font(), 13, QFont::Medium));
            painter.drawText(box, Qt::AlignCenter, m_command.title.left(1));
        }
        painter.setPen(label);
        painter.setFont(ViewText::sized(font(), 13));
        // Starts 10 pixels after the box, at 40, and ends 6 pixels before the right edge. The hint
        // shares this rect, right-aligned.
        const QRectF title(box.right() + 10, 0, width() - box.right() - 10 - 6, height());
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, m_command.title);
        if (!m_command.hint.isEmpty()) {
            painter.setPen(TextColors::secondary(palette()));
            painter.setFont(ViewText::sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), 11));
            painter.drawText(title, Qt::AlignRight | Qt::AlignVCenter, m_command.hint);
        }
    }

    // Hovering moves the menu's selection, and the arrow keys then move on from there.
    void enterEvent(QEnterEvent*) override { m_menu.setSelected(m_index); }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) m_menu.choose(m_index);
    }

private:
    SlashMenu& m_menu;
    int m_index;
    SlashCommand m_command;
};

} // namespace

// Has no parent until attach. The tooltip, no-focus and show-without-activating settings keep
// keyboard focus in the text view, and the translucent background lets the rounded corners show.
SlashMenuPanel::SlashMenuPanel(SlashMenu& menu)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_menu(menu)
    , m_scroll(new QScrollArea(this))
    , m_rows(new QWidget)
    , m_layout(new QVBoxLayout(m_rows)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("SlashMenuPanel"));
    // A placeholder size until place sets the real geometry.
    resize(width, 100);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    ScrollBarStyle::makeThin(*m_scroll);
    m_rows->setAutoFillBackground(false);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(2);
    m_scroll->setWidget(m_rows);
    connect(&menu, &SlashMenu::itemsChanged, this, &SlashMenuPanel::rebuildRows);
    connect(&menu, &SlashMenu::selectedChanged, this, &SlashMenuPanel::showSelected);
}

void SlashMenuPanel::attach(QWidget* window) {
    if (parentWidget() == window) return;
    const bool visible = isVisible();
    // Passes the current flags because the one-argument setParent resets them, and shows the panel
    // again because setParent hides the widget.
    setParent(window, windowFlags());
    if (visible) show();
}

QWidget* SlashMenuPanel::row(int index) const {
    QLayoutItem* item = m_layout->itemAt(index);
    return item ? item->widget() : nullptr;
}

void SlashMenuPanel::rebuildRows() {
    // Deletes every old row before building new ones with fresh indexes into the current items.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_menu.items().size(); ++i)
        m_layout->addWidget(new SlashMenuRow(m_menu, i, m_rows));
}

void SlashMenuPanel::showSelected() {
    // Repaints every row, because the previous selection must lose its highlight too. row returns
    // null past the last row, which ends the loop.
    for (int i = 0; QWidget* r = row(i); ++i)
        r->update();
    if (QWidget* selected = row(m_menu.selected())) m_scroll->ensureWidgetVisible(selected, 0, 6);
}

void SlashMenuPanel::place(const NimbralTextView& view, int slash) {
    QTextCursor cursor(view.document());
    cursor.setPosition(slash);
    const QRect caret = view.cursorRect(cursor);
    const QPoint topLeft = view.viewport()->mapToGlobal(caret.topLeft());
    const QRect slashRect(topLeft, caret.size());
    // Shows up to eight rows at 32 pixels each (a 30-pixel row plus 2 of spacing), plus 12 for the
    // 6-pixel margins. So 3 items give 108, and 15 give 268 with the rest scrolled.
    const int height = std::min(int(m_menu.items().size()), visibleRows) * rowPitch + 12;
    QPoint origin(slashRect.left() - 10, slashRect.bottom() + 4);
    if (const QScreen* screen = view.screen()) {
        const QRect visible = screen->availableGeometry();
        // Flips the card above the slash line when it would pass the bottom of the screen's
        // available area, then clamps it horizontally inside that area.
        if (origin.y() + height > visible.bottom()) origin.setY(slashRect.top() - 4 - height);
        origin.setX(std::min(std::max(origin.x(), visible.left()), visible.right() - width));
    }
    setGeometry(QRect(origin, QSize(width, height)));
    showSelected();
    update();
}

void SlashMenuPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Inset half a pixel so the half-pixel outline stays inside the widget.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    QColor fill = palette().color(QPalette::Window);
    fill.setAlphaF(0.94);
    painter.fillPath(card, fill);
    QColor outline = palette().color(QPalette::WindowText);
    outline.setAlphaF(0.12);
    painter.setPen(QPen(outline, 0.5));
    painter.drawPath(card);
}

} // namespace nimbral
