#pragma once

#include "text/Color.h"

#include <QList>
#include <QWidget>

namespace nimbral {

class EditorBridge;

// The two rows of colour swatches of the format panel: the text colour, and the highlight with a
// button that removes it.
class TextColorSection : public QWidget {
    Q_OBJECT

public:
    struct Swatch {
        Color color;
        QString name;
    };
    // Adaptive text colours, the label colour first.
    static const QList<Swatch>& colors();
    // System colours at 0.35 alpha, so the text stays readable over them.
    static const QList<Swatch>& highlights();

    // `done` runs after every click, to hand the keyboard back to the text.
    TextColorSection(EditorBridge& bridge, const std::function<void()>& done, QWidget* parent = nullptr);
};

} // namespace nimbral
