/*
 * Sizes the button to its fixed hint and paints a dashed rounded border with a plus glyph and its
 * label centred together.
 */
#include "blocks/AddColumnButton.h"

#include "blocks/BlockStyle.h"
#include "blocks/Glyphs.h"

#include <QCoreApplication>
#include <QPainter>

namespace nimbral {

AddColumnButton::AddColumnButton(QWidget* parent)
    : QAbstractButton(parent) {
    setText(QCoreApplication::translate("AddColumnButton", "Add column"));
    setFont(BlockStyle::font(13, QFont::Medium));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void AddColumnButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen dashed(BlockStyle::primary(palette(), 0.2), 1);
    dashed.setDashPattern({5, 5});
    painter.setPen(dashed);
    // The half-pixel inset puts the one-pixel line on whole pixels inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const QColor color = BlockStyle::secondary(palette());
    const QFontMetrics metrics(font());
    const int glyph = 11;
    // The plus, a 6-pixel gap and the text form one label centred as a unit: with 69-pixel text,
    // labelWidth is 86 and left is (160 - 86) / 2 = 37.
    const int labelWidth = glyph + 6 + metrics.horizontalAdvance(text());
    const int left = (width() - labelWidth) / 2;
    Glyphs::plus(painter, QRectF(left, (height() - glyph) / 2.0, glyph, glyph), color);
    painter.setPen(color);
    painter.drawText(QRect(left + glyph + 6, 0, labelWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

} // namespace nimbral
