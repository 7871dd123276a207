#pragma once

#include <QBoxLayout>
#include <QList>
#include <QWidget>
#include <algorithm>

namespace nimbral {

// Puts the widgets of a view's records at the front of its box layout, in order, moving only those
// whose place changed, so a reload that keeps the order touches no layout item. The widgets must
// be distinct (one per id: views skip a repeated id); `moved(widget)` runs for each one placed anew.
namespace LayoutOrder {

template <class Widget, class Moved>
void place(QBoxLayout& layout, const QList<Widget*>& widgets, Moved moved) {
    for (qsizetype index = 0; index < widgets.size(); ++index) {
        Widget* widget = widgets[index];
        const QLayoutItem* current = layout.itemAt(int(index));
        if (current && current->widget() == widget) continue;
        layout.removeWidget(widget);
        // The distinct widgets before this place fill the layout up to it; a repeated one would not,
        // and is still kept inside the layout.
        Q_ASSERT(index <= layout.count());
        layout.insertWidget(std::min(int(index), layout.count()), widget);
        moved(widget);
    }
}

template <class Widget> void place(QBoxLayout& layout, const QList<Widget*>& widgets) {
    place(layout, widgets, [](Widget*) {});
}

} // namespace LayoutOrder
} // namespace nimbral
