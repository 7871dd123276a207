#include "blocks/BlockToolbar.h"

#include "blocks/BlockButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace nimbral {
namespace {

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

} // namespace

BlockToolbar::BlockToolbar(QWidget* parent)
    : QScrollArea(parent)
    , m_row(new QWidget)
    , m_layout(new QHBoxLayout(m_row)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    m_layout->setContentsMargins(12, 6, 12, 6);
    m_layout->setSpacing(4);
    setWidget(m_row);
}

void BlockToolbar::addWidget(QWidget* item) {
    m_layout->addWidget(item, 0, Qt::AlignVCenter);
    setFixedHeight(m_row->sizeHint().height());
}

BlockButton* BlockToolbar::addButton(const QString& symbol, const QString& tooltip) {
    auto* button = new BlockButton(symbol, tooltip);
    addWidget(button);
    return button;
}

BlockButton* BlockToolbar::button(const QString& symbol) const {
    return m_row->findChild<BlockButton*>(symbol, Qt::FindDirectChildrenOnly);
}

void BlockToolbar::stackOver(QWidget* content, QWidget* view) {
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(this);
    column->addWidget(content, 1);
}

void BlockToolbar::addStretch() {
    m_layout->addStretch(1);
}

void BlockToolbar::addSeparator() {
    addWidget(new Separator);
}

void BlockToolbar::setMinimumRowWidth(int width) {
    m_row->setMinimumWidth(width);
}

} // namespace nimbral
