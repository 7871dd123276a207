#pragma once

#include <QScrollArea>

class QHBoxLayout;

namespace nimbral {

class BlockButton;

// The toolbar row of a structured view: items 4 points apart, padded 12 points left and right and
// 6 above and below, scrolling sideways without scroll bars when the view is narrower than the row.
class BlockToolbar : public QScrollArea {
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
    void setMinimumRowWidth(int width);
    // Lays the toolbar out over the view's content, without spacing.
    void stackOver(QWidget* content, QWidget* view);

private:
    QWidget* m_row;
    QHBoxLayout* m_layout;
};

} // namespace nimbral
