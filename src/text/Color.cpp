/*
 * Holds a colour as either a semantic name, resolved per light or dark appearance from a built-in
 * table, or a fixed sRGB value. Components and alpha are stored as integers clamped to
 * 0..Color::unit. srgbComponents is the conversion that toQColor goes through. It reads the table
 * for semantic colours and multiplies in the colour's own alpha. Names map to and from the table,
 * and the short "systemX" spelling is accepted as well.
 */
#include "text/Color.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

namespace nimbral {
namespace {

// One table row: the enum value, the name used by nameOf and semanticFromName, and the light and
// dark components as fractions from 0 to 1.
struct PaletteEntry {
    SemanticColor semantic;
    const char* name;
    Rgba light;
    Rgba dark;
};

// Turns an 8-bit channel into a fraction; c(255) = 1.0 and c(122) ≈ 0.478.
constexpr double c(int v) {
    return v / 255.0;
}

// The macOS light and dark values of the semantic colours.
const PaletteEntry palette[] = {
    {SemanticColor::labelColor, "labelColor", {0, 0, 0, 0.85}, {1, 1, 1, 0.85}},
    {SemanticColor::secondaryLabelColor, "secondaryLabelColor", {0, 0, 0, 0.5}, {1, 1, 1, 0.55}},
    {SemanticColor::tertiaryLabelColor, "tertiaryLabelColor", {0, 0, 0, 0.26}, {1, 1, 1, 0.25}},
    {SemanticColor::quaternaryLabelColor, "quaternaryLabelColor", {0, 0, 0, 0.1}, {1, 1, 1, 0.1}},
    {SemanticColor::placeholderTextColor, "placeholderTextColor", {0, 0, 0, 0.25}, {1, 1, 1, 0.25}},
    {SemanticColor::linkColor, "linkColor", {0, c(104), c(218), 1}, {c(65), c(156), c(255), 1}},
    {SemanticColor::windowBackgroundColor,
     "windowBackgroundColor",
     {c(236), c(236), c(236), 1},
     {c(50), c(50), c(50), 1}},
    {SemanticColor::textColor, "textColor", {0, 0, 0, 1}, {1, 1, 1, 1}},
    {SemanticColor::systemRed, "systemRedColor", {c(255), c(59), c(48), 1}, {c(255), c(69), c(58), 1}},
    {SemanticColor::systemOrange, "systemOrangeColor", {c(255), c(149), 0, 1}, {c(255), c(159), c(10), 1}},
    {SemanticColor::systemYellow, "systemYellowColor", {c(255), c(204), 0, 1}, {c(255), c(214), c(10), 1}},
    {SemanticColor::systemGreen, "systemGreenColor", {c(40), c(205), c(65), 1}, {c(50), c(215), c(75), 1}},
    {SemanticColor::systemMint, "systemMintColor", {0, c(199), c(190), 1}, {c(102), c(212), c(207), 1}},
    {SemanticColor::systemTeal, "systemTealColor", {c(89), c(173), c(196), 1}, {c(106), c(196), c(220), 1}},
    {SemanticColor::systemCyan, "systemCyanColor", {c(85), c(190), c(240), 1}, {c(90), c(200), c(245), 1}},
    {SemanticColor::systemBlue, "systemBlueColor", {0, c(122), c(255), 1}, {c(10), c(132), c(255), 1}},
    {SemanticColor::systemIndigo, "systemIndigoColor", {c(88), c(86), c(214), 1}, {c(94), c(92), c(230), 1}},
    {SemanticColor::systemPurple,
     "systemPurpleColor",
     {c(175), c(82), c(222), 1},
     {c(191), c(90), c(242), 1}},
    {SemanticColor::systemPink, "systemPinkColor", {c(255), c(45), c(85), 1}, {c(255), c(55), c(95), 1}},
    {SemanticColor::systemBrown, "systemBrownColor", {c(162), c(132), c(94), 1}, {c(172), c(142), c(104), 1}},
    {SemanticColor::systemGray, "systemGrayColor", {c(142), c(142), c(147), 1}, {c(152), c(152), c(157), 1}},
};

// Linear search; a value with no row gives null.
const PaletteEntry* entry(SemanticColor semantic) {
    for (const PaletteEntry& e : palette)
        if (e.semantic == semantic) return &e;
    return nullptr;
}

// NaN and infinities become 0, and other values are clamped to [0, 1] before scaling and rounding.
// So -0.2 stores 0 and 1.7 stores unit.
std::int32_t toUnits(double v) {
    if (!std::isfinite(v)) v = 0;
    return std::int32_t(std::lround(std::clamp(v, 0.0, 1.0) * Color::unit));
}

} // namespace

// Sets only the name and alpha; the RGB fields are not set here.
Color Color::named(SemanticColor name, double alpha) {
    Color color;
    color.semantic = name;
    color.alpha = toUnits(alpha);
    return color;
}

Color Color::srgb(double red, double green, double blue, double alpha) {
    Color color;
    color.red = toUnits(red);
    color.green = toUnits(green);
    color.blue = toUnits(blue);
    color.alpha = toUnits(alpha);
    return color;
}

Color Color::fromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    // Any QColor spec is converted to RGB fractions first, then clamped like srgb input.
    return srgb(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

Rgba Color::srgbComponents(Appearance appearance) const {
    // A semantic colour takes the appearance's table value times this colour's alpha; labelColor
    // at alpha 0.5 in light gives 0.85 × 0.5 = 0.425. Other colours divide their stored units back
    // into fractions.
    if (const PaletteEntry* e = isSemantic() ? entry(semantic) : nullptr) {
        Rgba v = appearance == Appearance::light ? e->light : e->dark;
        v.alpha *= alphaF();
        return v;
    }
    return {double(red) / unit, double(green) / unit, double(blue) / unit, alphaF()};
}

QColor Color::toQColor(Appearance appearance) const {
    const Rgba v = srgbComponents(appearance);
    return QColor::fromRgbF(float(v.red), float(v.green), float(v.blue), float(v.alpha));
}

Color Color::withAlpha(double a) const {
    Color copy = *this;
    copy.alpha = toUnits(a);
    return copy;
}

QString Color::nameOf(SemanticColor semantic) {
    const PaletteEntry* e = entry(semantic);
    // A value without a table row gives an empty string.
    return e ? QString::fromLatin1(e->name) : QString();
}

QString Color::name() const {
    return nameOf(semantic);
}

std::optional<SemanticColor> Color::semanticFromName(const QString& name) {
    // "systemBlue" matches "systemBlueColor" with its last five characters dropped. "label" does
    // not match "labelColor", since only system names have the short form. Unknown names give
    // nullopt.
    for (const PaletteEntry& e : palette) {
        const QString full = QString::fromLatin1(e.name);
        // "systemBlueColor" and "systemBlue" both name the same colour.
        if (name == full || (full.endsWith(QLatin1String("Color")) &&
                             full.startsWith(QLatin1String("system")) && name == full.left(full.size() - 5)))
            return e.semantic;
    }
    return std::nullopt;
}

size_t qHash(const Color& color, size_t seed) noexcept {
    // Every stored field goes into the hash: semantic, the three channels and alpha.
    return qHashMulti(seed, int(color.semantic), color.red, color.green, color.blue, color.alpha);
}

} // namespace nimbral
