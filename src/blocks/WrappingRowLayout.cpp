/*
 * Lays out items left to right in rows that wrap when the width runs out, and keeps the items from
 * the trailing index on as a right-aligned group. One routine, arrange, both measures and places:
 * heightForWidth runs it only to learn the height for a width, and setGeometry runs it to position
 * the items. sizeHint asks for every visible item on one row, while minimumSize asks only for room
 * for the widest item, so the layout can shrink until each item sits on a row of its own. Items
 * that report themselves empty are skipped in every pass.
 */
#include "blocks/WrappingRowLayout.h"

#include <QWidget>

namespace nimbral {

namespace {

// One row of the arrangement: leading items start at the left edge, trailing items end at the
// right edge, and height is the tallest size hint on the row, which is used to centre each item
// vertically.
struct Row {
    QList<QLayoutItem*> leading;
    QList<QLayoutItem*> trailing;
    int height = 0;
};

// Adds one spacing between each pair of items; the gap count is clamped at zero, so an empty list
// gives 0. Example: widths 40 and 60 with spacing 6 give 106.
int widthOf(const QList<QLayoutItem*>& items, int spacing) {
    int width = 0;
    for (const QLayoutItem* item : items)
        width += item->sizeHint().width();
    return width + spacing * std::max<int>(0, int(items.size()) - 1);
}

} // namespace

WrappingRowLayout::WrappingRowLayout(QWidget* parent)
    : QLayout(parent) {}

WrappingRowLayout::~WrappingRowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

// Items appended after this call form the trailing group.
void WrappingRowLayout::beginTrailing() {
    m_trailingFrom = m_items.size();
}

void WrappingRowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* WrappingRowLayout::itemAt(int index) const {
    return m_items.value(index);
}

QLayoutItem* WrappingRowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size()) return nullptr;
    // Removing an item before the trailing start shifts that start down by one, so the same items
    // stay trailing.
    if (m_trailingFrom > index) --m_trailingFrom;
    return m_items.takeAt(index);
}

int WrappingRowLayout::count() const {
    return int(m_items.size());
}

// Everything on one row.
QSize WrappingRowLayout::sizeHint() const {
    const QMargins margins = contentsMargins();
    int height = 0;
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        shown.append(item);
        height = std::max(height, item->sizeHint().height());
    }
    return {widthOf(shown, spacing()) + margins.left() + margins.right(),
            height + margins.top() + margins.bottom()};
}

// The widest item alone on its row.
QSize WrappingRowLayout::minimumSize() const {
    const QMargins margins = contentsMargins();
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        width = std::max(width, item->sizeHint().width());
        height = std::max(height, item->sizeHint().height());
    }
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

int WrappingRowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

void WrappingRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Greedy filling: each item joins the current row if it fits there and otherwise starts a new row.
int WrappingRowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();
    QList<Row> rows(1);
    int used = 0; // on the last row
    // An empty row takes any item, even one wider than the area, so every item lands on some row.
    // Example: with an area 300 wide, 250 used and a gap of 6, a 40-wide item fits (296) but a
    // 50-wide one wraps.
    const auto fits = [&](int width) { return used == 0 || used + gap + width <= area.width(); };
    const auto add = [&](QLayoutItem* item, bool trailing) {
        const QSize size = item->sizeHint();
        if (!fits(size.width())) {
            rows.append(Row());
            used = 0;
        }
        (trailing ? rows.last().trailing : rows.last().leading).append(item);
        used += (used == 0 ? 0 : gap) + size.width();
        rows.last().height = std::max(rows.last().height, size.height());
    };
    QList<QLayoutItem*> trailing;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->isEmpty()) continue;
        if (m_trailingFrom >= 0 && i >= m_trailingFrom)
            trailing.append(m_items[i]);
        else
            add(m_items[i], false);
    }
    // The trailing group stays together when it fits beside the leading items or on a row alone.
    const int trailingWidth = widthOf(trailing, gap);
    // The group moves to a fresh row only when it misses the leading items' row but fits the full
    // width; a group wider than the area is added item by item and wraps like leading items.
    if (!trailing.isEmpty() && !fits(trailingWidth) && trailingWidth <= area.width()) {
        rows.append(Row());
        used = 0;
    }
    for (QLayoutItem* item : trailing)
        add(item, true);

    int y = area.top();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (place) {
            const auto lay = [&](const QList<QLayoutItem*>& items, int x) {
                for (QLayoutItem* item : items) {
                    const QSize size = item->sizeHint();
                    // Centred in its row: an item 20 high in a row 30 high sits 5 below the row's
                    // top.
                    item->setGeometry(QRect(QPoint(x, y + (row.height - size.height()) / 2), size));
                    x += size.width() + gap;
                }
            };
            lay(row.leading, area.left());
            // QRect::right is inclusive, hence the +1, so the last trailing item ends exactly at
            // the area's edge.
            lay(row.trailing, area.right() + 1 - widthOf(row.trailing, gap));
        }
        y += row.height + (r + 1 < rows.size() ? gap : 0);
    }
    // With no visible items there is one empty row of height 0, so only the vertical margins
    // remain.
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace nimbral
