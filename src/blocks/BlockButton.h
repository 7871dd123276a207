#pragma once

#include <QToolButton>

namespace nimbral {

// The small symbol button of the structured views' toolbars: the symbol's theme icon, or a glyph
// drawn here when the theme has none; checked while its state is active.
class BlockButton : public QToolButton {
    Q_OBJECT

public:
    BlockButton(const QString& symbol, const QString& tooltip, QWidget* parent = nullptr);

    static QIcon symbolIcon(const QString& symbol, const QColor& ink);
};

} // namespace nimbral
