/*
 * Shows part of a column and its divider inside a widget whose fixed width is a fraction of their
 * combined minimum widths. setShown sets that width and the fade, and resizeEvent places the pair
 * against the trailing edge, so the part cut off is always the column's leading side.
 */
#include "views/SlidingColumn.h"

#include <QGraphicsOpacityEffect>

namespace nimbral {

SlidingColumn::SlidingColumn(QWidget* column, QWidget* divider, QWidget* parent)
    : QWidget(parent)
    , m_column(column)
    , m_divider(divider) {
    column->setParent(this);
    divider->setParent(this);
    // Starts fully shown, which agrees with m_shown starting at 1.
    setFixedWidth(fullWidth());
}

int SlidingColumn::fullWidth() const {
    return m_column->minimumWidth() + m_divider->minimumWidth();
}

void SlidingColumn::setShown(double fraction) {
    m_shown = std::clamp(fraction, 0.0, 1.0);
    // For a 220-point column and a 1-point divider, 0.5 gives qRound(0.5 × 221) = 111.
    setFixedWidth(qRound(m_shown * fullWidth()));
    const bool fading = m_shown > 0 && m_shown < 1;
    // The effect draws the column through an off-screen picture, so it is there only while fading.
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    // The effect is added on entering a partial fraction and removed at 0 or 1.
    if (fading && !fade) {
        fade = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(fade);
    } else if (!fading && fade) {
        setGraphicsEffect(nullptr);
        fade = nullptr;
    }
    if (fade) fade->setOpacity(m_shown);
}

void SlidingColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int columnWidth = m_column->minimumWidth();
    // This is negative while partly shown: at a width of 111 out of 221 it is -110, so the
    // column's leading 110 points fall outside and are clipped.
    const int left = width() - fullWidth();
    m_column->setGeometry(left, 0, columnWidth, height());
    m_divider->setGeometry(left + columnWidth, 0, m_divider->minimumWidth(), height());
}

} // namespace nimbral
