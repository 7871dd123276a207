#pragma once

#include <QWidget>

namespace nimbral {

class BlockButton;
class WrappingRowLayout;

// The toolbar of a structured view: items 4 points apart, padded 12 points left and right and 6
// above and below. When the view is narrower than the row the items wrap onto more rows, so every
// tool stays in reach; the items after `addStretch` keep to the trailing edge.
class BlockToolbar : public QWidget {
    Q_OBJECT

public:
    explicit BlockToolbar(QWidget* parent = nullptr);

    void addWidget(QWidget* item);
    BlockButton* addButton(const QString& symbol, const QString& tooltip);
    // The button added for a symbol.
    BlockButton* button(const QString& symbol) const;
    void addStretch();
    // A thin upright line with 4 points of space on each side.
    void addSeparator();
    // Keeps the trailing `width` points free of items, for a control the frame lays over them.
    void keepTrailingClear(int width);
    // Lays the toolbar out over the view's content, without spacing.
    void stackOver(QWidget* content, QWidget* view);

private:
    WrappingRowLayout* m_layout;
};

} // namespace nimbral
