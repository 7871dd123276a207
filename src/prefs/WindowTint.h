#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace nimbral {

// One background tint of the main window.
struct WindowTint {
    QString name;
    std::optional<QColor> color; // none: the desktop's window background colour
    std::optional<bool> light;   // whether the tint asks for the light look; none: no preference

    // The fixed list, in the order the stored tint index counts.
    static const std::vector<WindowTint>& all();
};

} // namespace nimbral
