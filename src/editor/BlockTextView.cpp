/*
 * Adds a focus callback and an empty-state placeholder to the note text view. The placeholder is
 * drawn over the background at the text origin, with its baseline one ascent below.
 */
#include "editor/BlockTextView.h"

#include <QPainter>

namespace nimbral {

BlockTextView::BlockTextView(QWidget* parent)
    : NimbralTextView(parent) {}

void BlockTextView::setPlaceholder(const std::optional<QString>& text, const QFont& font) {
    m_placeholder = text;
    m_placeholderFont = font;
    // Repaints so the new placeholder shows at once.
    viewport()->update();
}

void BlockTextView::focusInEvent(QFocusEvent* event) {
    NimbralTextView::focusInEvent(event);
    // Runs after the base handling, so the view already has the focus when the callback reads it.
    if (onFocus) onFocus();
}

void BlockTextView::drawBackground(QPainter& painter, const QRect& exposed) {
    NimbralTextView::drawBackground(painter, exposed);
    if (!m_placeholder || textLength() > 0) return;
    const QPointF origin = textOrigin() + documentOffset();
    painter.save();
    painter.setFont(m_placeholderFont);
    painter.setPen(Color::named(SemanticColor::placeholderTextColor).toQColor(display().appearance));
    const QFontMetricsF metrics(m_placeholderFont, this);
    painter.drawText(QPointF(origin.x(), origin.y() + metrics.ascent()), *m_placeholder);
    painter.restore();
}

} // namespace nimbral
