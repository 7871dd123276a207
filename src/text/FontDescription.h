#pragma once

#include <QFont>
#include <QString>
#include <cstdint>

namespace nimbral {

// A font as described, not resolved: a role (the system font, the monospaced system font or a
// named family), a size in points, a weight (100 to 900, 400 regular, 700 bold) and italics.
struct FontDescription {
    enum class Role : std::uint8_t { system, monospacedSystem, named };
    enum Weight {
        ultraLight = 100,
        thin = 200,
        light = 300,
        regular = 400,
        medium = 500,
        semibold = 600,
        bold = 700,
        heavy = 800,
        black = 900
    };

    Role role = Role::system;
    QString family; // only for Role::named
    double size = 13;
    int weight = regular;
    bool italic = false;

    static FontDescription system(double size, int weight = regular);
    static FontDescription monospacedSystem(double size, int weight = regular);
    static FontDescription named(const QString& family, double size, int weight = regular,
                                 bool italic = false);

    bool isBold() const { return weight >= semibold; }
    bool isItalic() const { return italic; }
    double pointSize() const { return size; }

    // Trait conversion as the platform's font manager does it.
    FontDescription withBold(bool on = true) const;
    FontDescription withItalic(bool on = true) const;
    FontDescription withSize(double points) const;

    // Monospaced role, or a named family that is fixed-pitch.
    bool isFixedPitch() const;

    // The Qt font, sized in points.
    QFont toQFont() const;

    bool operator==(const FontDescription&) const = default;
};

size_t qHash(const FontDescription& font, size_t seed = 0) noexcept;

// Whether a family name is a fixed-pitch family (known macOS and Linux monospaced families, or
// what the font database says).
bool isFixedPitchFamily(const QString& family);

} // namespace nimbral
