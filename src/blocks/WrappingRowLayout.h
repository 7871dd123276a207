#pragma once

#include <QLayout>
#include <QList>

namespace nimbral {

// Items in a row that wraps onto more rows when the width runs out, so every item stays in reach.
// Items added after `beginTrailing` keep to the trailing edge: beside the leading items when they
// fit on the same row, on rows of their own below otherwise.
class WrappingRowLayout : public QLayout {
public:
    explicit WrappingRowLayout(QWidget* parent = nullptr);
    ~WrappingRowLayout() override;

    void beginTrailing();

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    // Places the items in `rect` when `place`, and returns the height they take.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    qsizetype m_trailingFrom = -1;
};

} // namespace nimbral
