#pragma once

#include <QToolButton>

namespace nimbral {

// A flat button showing one symbol, named for assistive technology by its tooltip.
class IconButton : public QToolButton {
    Q_OBJECT

public:
    IconButton(const QString& symbol, const QString& tooltip, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol, const QString& tooltip);
    QString symbol() const { return m_symbol; }

private:
    QString m_symbol;
};

} // namespace nimbral
