#include "views/LeadingSpace.h"

#include <QHBoxLayout>

namespace nimbral {

LeadingSpace::LeadingSpace(QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(width);
    auto* layout = new QHBoxLayout(this);
    // The window buttons bring their own inset from the window's edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hide();
}

void LeadingSpace::setLeading(bool leading, QWidget* buttons) {
    setVisible(leading);
    if (!buttons) return;
    if (leading && buttons->parentWidget() != this) {
        layout()->addWidget(buttons);
        buttons->show();
    }
}

} // namespace nimbral
