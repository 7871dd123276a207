/*
 * Gives toolbar buttons an icon looked up by symbol name: the icon theme's icon when it has one,
 * otherwise a Unicode glyph painted in the button's text colour. The lookup table is built once,
 * on first use, and shared by every button.
 */
#include "blocks/BlockButton.h"

#include <QHash>
#include <QPainter>

namespace nimbral {
namespace {

struct SymbolLook {
    const char* themeName;
    const char* glyph; // drawn when the theme has no such icon
};

const QHash<QString, SymbolLook>& looks() {
    static const QHash<QString, SymbolLook> table = {
        {QStringLiteral("plus.circle"), {"list-add", "+"}},
        {QStringLiteral("arrow.turn.down.right"), {"format-indent-more", "\u21b3"}},
        {QStringLiteral("pencil"), {"edit-rename", "\u270e"}},
        {QStringLiteral("paintpalette"), {"color-management", "\u25d1"}},
        {QStringLiteral("trash"), {"edit-delete", "\u2715"}},
        {QStringLiteral("minus.magnifyingglass"), {"zoom-out", "\u2212"}},
        {QStringLiteral("plus.magnifyingglass"), {"zoom-in", "+"}},
        {QStringLiteral("scope"), {"zoom-original", "\u25ce"}},
        {QStringLiteral("pencil.tip"), {"draw-freehand", "\u270e"}},
        {QStringLiteral("highlighter"), {"draw-highlight", "\u2590"}},
        {QStringLiteral("eraser"), {"draw-eraser", "\u232b"}},
        {QStringLiteral("arrow.uturn.backward"), {"edit-undo", "\u21b6"}},
        {QStringLiteral("arrow.uturn.forward"), {"edit-redo", "\u21b7"}},
        {QStringLiteral("circle.grid.3x3"), {"view-grid", "\u2237"}},
        {QStringLiteral("square.and.arrow.up"), {"document-export", "\u2191"}},
    };
    return table;
}

} // namespace

BlockButton::BlockButton(const QString& symbol, const QString& tooltip, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(symbol);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setIconSize({16, 16});
    setFixedSize(26, 24);
    // The ink is taken once, from the palette at construction.
    setIcon(symbolIcon(symbol, palette().color(QPalette::ButtonText)));
    setToolTip(tooltip);
    // The accessible name drops a trailing parenthesised part: a tooltip "Delete (Ctrl+D)" gives
    // "Delete", and one without " (" is kept whole.
    setAccessibleName(tooltip.section(QStringLiteral(" ("), 0, 0));
}

QIcon BlockButton::symbolIcon(const QString& symbol, const QColor& ink) {
    const auto look = looks().constFind(symbol);
    // A symbol missing from the table gives a null icon, so the button shows none.
    if (look == looks().cend()) return {};
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(look->themeName));
    if (!themed.isNull()) return themed;
    // The fallback draws the glyph at 24 pixels, centred on a transparent 32-pixel square that the
    // icon scales down to the 16-pixel icon size.
    QPixmap glyph(32, 32);
    glyph.fill(Qt::transparent);
    QPainter paint(&glyph);
    QFont font;
    font.setPixelSize(24);
    paint.setFont(font);
    paint.setPen(ink);
    paint.drawText(glyph.rect(), Qt::AlignCenter, QString::fromUtf8(look->glyph));
    return QIcon(glyph);
}

} // namespace nimbral
