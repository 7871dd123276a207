/*
 * Draws a push button as an accent-coloured capsule holding a program-drawn symbol and a label,
 * whose text and opacity switch when the pointer enters or leaves. The colour comes from the
 * preferences. A change of accent redraws the symbol through showAccent, because the symbol's
 * colour is picked against the fill.
 */
#include "views/ClickThroughPill.h"

#include "blocks/Glyphs.h"
#include "prefs/Prefs.h"
#include "views/ViewStyle.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace nimbral {

namespace {
// Inner layout of the capsule: 12 at each end, a 14-square symbol, then 6 before the label.
constexpr int padding = 12;
constexpr int symbolSide = 14;
constexpr int symbolGap = 6;
QString restingText() {
    return QCoreApplication::translate("ClickThroughPill", "Click-through on");
}
QString hoveredText() {
    return QCoreApplication::translate("ClickThroughPill", "Click to turn off click-through");
}
} // namespace

ClickThroughPill::ClickThroughPill(const Prefs& prefs, QWidget* parent)
    : QPushButton(restingText(), parent)
    , m_prefs(prefs) {
    setIconSize(QSize(symbolSide, symbolSide));
    // Called once here to paint the symbol for the current accent, and again on every accent
    // change.
    showAccent();
    setFont(ViewStyle::font(12, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QCoreApplication::translate("ClickThroughPill", "Turn off click-through (Ctrl+Alt+T)"));
    setAccessibleName(QCoreApplication::translate("ClickThroughPill", "Turn off click-through"));
    connect(&m_prefs, &Prefs::accentIndexChanged, this, &ClickThroughPill::showAccent);
}

// The symbol is drawn by the program, in the label's colour on the accent: icon themes have no
// click-through symbol.
void ClickThroughPill::showAccent() {
    setIcon(Glyphs::icon(Glyphs::cursorArrowRays, ViewStyle::textOn(fill()), symbolSide));
    update();
}

QColor ClickThroughPill::fill() const {
    QColor color = m_prefs.accent();
    // For example, an opaque accent is drawn 85 percent opaque while the pointer is away.
    color.setAlphaF(m_hovered ? 1.0f : 0.85f);
    return color;
}

QSize ClickThroughPill::sizeHint() const {
    // Sized for the wider of the two labels, so the hover text swap never changes the size hint:
    // with padding 12, symbol 14 and gap 6, the width is 44 plus that label width, and the height
    // is 26.
    const int label = std::max(fontMetrics().horizontalAdvance(restingText()),
                               fontMetrics().horizontalAdvance(hoveredText()));
    return {2 * padding + symbolSide + symbolGap + label, capsuleHeight};
}

void ClickThroughPill::setHovered(bool hovered) {
    m_hovered = hovered;
    // The text swap changes the width drawn by capsule(), not the hint.
    setText(hovered ? hoveredText() : restingText());
    update();
}

void ClickThroughPill::enterEvent(QEnterEvent*) {
    setHovered(true);
}

void ClickThroughPill::leaveEvent(QEvent*) {
    setHovered(false);
}

// The capsule hugs the symbol and label, centred in whatever room the panel gives.
QRect ClickThroughPill::capsule() const {
    // The width follows the current label but never exceeds the widget, and the height is capped
    // at 26; the +1 on both coordinates shifts the box one pixel right and down from the exact
    // centre.
    const int width = std::min(rect().width(), 2 * padding + symbolSide + symbolGap +
                                                   fontMetrics().horizontalAdvance(text()));
    const int height = std::min(rect().height(), capsuleHeight);
    return QRect(rect().center().x() - width / 2 + 1, rect().center().y() - height / 2 + 1, width, height);
}

void ClickThroughPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = capsule();
    QPainterPath shape;
    // A corner radius of half the height gives fully round ends.
    shape.addRoundedRect(QRectF(box), box.height() / 2.0, box.height() / 2.0);
    const QColor color = fill();
    painter.fillPath(shape, color);
    // The label colour is picked against the fill as it is now, hovered or not.
    painter.setPen(ViewStyle::textOn(color));
    const QRect symbol(box.left() + padding, box.center().y() - symbolSide / 2 + 1, symbolSide, symbolSide);
    icon().paint(&painter, symbol);
    // The text box starts after the symbol and gap and stops short of the right edge by the
    // padding.
    painter.drawText(box.adjusted(padding + symbolSide + symbolGap, 0, -padding, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace nimbral
