#include "views/IconButton.h"

#include "viewstyle/Symbols.h"

namespace nimbral {

IconButton::IconButton(const QString& symbol, const QString& tooltip, QWidget* parent)
    : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setIconSize({16, 16});
    setFixedSize(28, 28);
    setSymbol(symbol, tooltip);
}

void IconButton::setSymbol(const QString& symbol, const QString& tooltip) {
    m_symbol = symbol;
    setIcon(Symbols::icon(symbol));
    setToolTip(tooltip);
    // The name is the tooltip up to its shortcut or explanation.
    setAccessibleName(tooltip.section(QStringLiteral(" ("), 0, 0).section(QStringLiteral(". "), 0, 0));
}

} // namespace nimbral
