#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace nimbral {

// One accent colour for controls, caret and selection.
struct AccentColor {
    QString name;
    std::optional<QColor> color; // none: the primary text colour

    // The fixed list, in the order the stored accent index counts.
    static const std::vector<AccentColor>& all();
};

} // namespace nimbral
