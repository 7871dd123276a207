#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

namespace nimbral {

// The semantic colours the text conventions name. They adapt to the
// appearance; their light and dark values are those of the macOS palettes.
enum class SemanticColor : std::uint8_t {
    none, // not semantic: a fixed sRGB colour
    labelColor,
    secondaryLabelColor,
    tertiaryLabelColor,
    quaternaryLabelColor,
    placeholderTextColor,
    linkColor,
    windowBackgroundColor,
    textColor,
    systemRed,
    systemOrange,
    systemYellow,
    systemGreen,
    systemMint,
    systemTeal,
    systemCyan,
    systemBlue,
    systemIndigo,
    systemPurple,
    systemPink,
    systemBrown,
    systemGray,
};

enum class Appearance { light, dark };

// sRGB components from 0 to 1 and an alpha.
struct Rgba {
    double red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const Rgba&) const = default;
};

// A colour of styled text: either a semantic colour (with an alpha of its own, 1 by default) or a
// fixed sRGB colour with alpha. Components are kept in units of 1/100000, the precision of the RTF
// expanded colour table, so a colour survives the stored form exactly and equality is exact.
struct Color {
    static constexpr std::int32_t unit = 100000;

    SemanticColor semantic = SemanticColor::none;
    std::int32_t red = 0, green = 0, blue = 0, alpha = unit;

    static Color named(SemanticColor name, double alpha = 1.0);
    static Color srgb(double red, double green, double blue, double alpha = 1.0);
    static Color fromQColor(const QColor& color);

    bool isSemantic() const { return semantic != SemanticColor::none; }
    // The components in sRGB for an appearance (semantic colours resolved, their alpha applied).
    Rgba srgbComponents(Appearance appearance = Appearance::light) const;
    QColor toQColor(Appearance appearance = Appearance::light) const;
    double alphaF() const { return double(alpha) / unit; }
    Color withAlpha(double alpha) const;

    // "labelColor", "systemBlue"...; empty for sRGB colours.
    QString name() const;
    static std::optional<SemanticColor> semanticFromName(const QString& name);
    static QString nameOf(SemanticColor semantic);

    bool operator==(const Color&) const = default;
};

inline Color labelColor() {
    return Color::named(SemanticColor::labelColor);
}
inline Color secondaryLabelColor() {
    return Color::named(SemanticColor::secondaryLabelColor);
}

size_t qHash(const Color& color, size_t seed = 0) noexcept;

} // namespace nimbral
