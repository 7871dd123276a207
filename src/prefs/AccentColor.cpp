#include "prefs/AccentColor.h"

namespace nimbral {

const std::vector<AccentColor>& AccentColor::all() {
    static const std::vector<AccentColor> accents{
        {QStringLiteral("Text color"), std::nullopt},
        {QStringLiteral("Blue"), QColor::fromRgbF(0.25f, 0.56f, 1.0f)},
        {QStringLiteral("Purple"), QColor::fromRgbF(0.62f, 0.42f, 0.95f)},
        {QStringLiteral("Pink"), QColor::fromRgbF(0.95f, 0.38f, 0.62f)},
        {QStringLiteral("Red"), QColor::fromRgbF(0.94f, 0.32f, 0.3f)},
        {QStringLiteral("Orange"), QColor::fromRgbF(0.98f, 0.58f, 0.2f)},
        {QStringLiteral("Green"), QColor::fromRgbF(0.3f, 0.75f, 0.4f)},
        {QStringLiteral("Teal"), QColor::fromRgbF(0.25f, 0.72f, 0.75f)},
        {QStringLiteral("Gray"), QColor::fromRgbF(0.55f, 0.56f, 0.6f)},
        {QStringLiteral("Notes Yellow"), QColor::fromRgbF(0.98f, 0.76f, 0.04f)},
    };
    return accents;
}

} // namespace nimbral
