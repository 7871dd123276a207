/*
 * Builds a toolbar whose items flow through a wrapping row layout, in the order they are added.
 * addStretch marks where the trailing group begins. stackOver puts the toolbar in a margin-free
 * column above a view's content, with the content taking the spare height.
 */
#include "blocks/BlockToolbar.h"

#include "blocks/BlockButton.h"
#include "blocks/WrappingRowLayout.h"

#include <QPainter>
#include <QVBoxLayout>

namespace nimbral {
namespace {

// A 9 by 16 point box with a one-point line at x 4, which leaves 4 points on each side. The line
// is drawn in the text colour at 15% opacity.
class Separator : public QWidget {
public:
    Separator() { setFixedSize(9, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor line = palette().color(QPalette::WindowText);
        line.setAlphaF(0.15f);
        painter.fillRect(QRect(4, 0, 1, 16), line);
    }
};

constexpr int sidePadding = 12;
constexpr int endPadding = 6;

} // namespace

BlockToolbar::BlockToolbar(QWidget* parent)
    : QWidget(parent)
    , m_layout(new WrappingRowLayout(this)) {
    // Not fixed: a box layout then caps the height at one row whatever the rows need.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_layout->setContentsMargins(sidePadding, endPadding, sidePadding, endPadding);
    m_layout->setSpacing(4);
}

void BlockToolbar::addWidget(QWidget* item) {
    m_layout->addWidget(item);
}

BlockButton* BlockToolbar::addButton(const QString& symbol, const QString& tooltip) {
    auto* button = new BlockButton(symbol, tooltip);
    addWidget(button);
    return button;
}

BlockButton* BlockToolbar::button(const QString& symbol) const {
    // Matches by object name among direct children only, so a button is found only when its object
    // name equals the symbol.
    return findChild<BlockButton*>(symbol, Qt::FindDirectChildrenOnly);
}

void BlockToolbar::stackOver(QWidget* content, QWidget* view) {
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(this);
    column->addWidget(content, 1);
}

void BlockToolbar::addStretch() {
    m_layout->beginTrailing();
}

void BlockToolbar::addSeparator() {
    addWidget(new Separator);
}

void BlockToolbar::keepTrailingClear(int width) {
    // The trailing margin never drops below the normal 12 points: keepTrailingClear(5) leaves 12,
    // while keepTrailingClear(40) leaves 40.
    m_layout->setContentsMargins(sidePadding, endPadding, std::max(sidePadding, width), endPadding);
}

} // namespace nimbral
