/*
 * Builds and converts font descriptions. The factories fill the role, family, size, weight and
 * italics; the with* methods return changed copies. For named families, both isFixedPitch and
 * toQFont rely on isFixedPitchFamily, which checks a list of known monospaced families before
 * asking Qt's font database and caches the database's answers under a mutex.
 */
#include "text/FontDescription.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QHashFunctions>
#include <algorithm>
#include <mutex>

namespace nimbral {

FontDescription FontDescription::system(double size, int weight) {
    return {Role::system, {}, size, weight, false};
}

FontDescription FontDescription::monospacedSystem(double size, int weight) {
    return {Role::monospacedSystem, {}, size, weight, false};
}

FontDescription FontDescription::named(const QString& family, double size, int weight, bool italic) {
    return {Role::named, family, size, weight, italic};
}

FontDescription FontDescription::withBold(bool on) const {
    FontDescription copy = *this;
    // Turning bold on raises the weight to at least 700 (500 becomes 700, 800 stays). Turning it
    // off drops a bold weight (600 and up) to 400 and leaves lighter weights as they are.
    copy.weight = on ? std::max<int>(weight, bold) : (isBold() ? int(regular) : weight);
    return copy;
}

FontDescription FontDescription::withItalic(bool on) const {
    FontDescription copy = *this;
    copy.italic = on;
    return copy;
}

FontDescription FontDescription::withSize(double points) const {
    FontDescription copy = *this;
    copy.size = points;
    return copy;
}

bool isFixedPitchFamily(const QString& family) {
    static const char* const known[] = {
        "Menlo",       "Monaco",           "Courier",         "Courier New",    "SF Mono",
        "Andale Mono", "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Ubuntu Mono",
        "Consolas",    "Source Code Pro",  "Fira Mono",       "Fira Code",      "JetBrains Mono",
        "Hack",        "monospace",        "PT Mono",         "Lucida Console"};
    // The constant list is compared case-insensitively, and comparing it needs no lock.
    for (const char* name : known)
        if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    // An empty name never reaches the cache or the font database.
    if (family.isEmpty()) return false;
    // The font database is slow to ask; remember its answers.
    static std::mutex mutex;
    static QHash<QString, bool> answers;
    std::lock_guard lock(mutex);
    auto it = answers.constFind(family);
    if (it != answers.constEnd()) return it.value();
    // Without a GUI application there is no font database to ask.
    const bool fixed = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
                       QFontDatabase::isFixedPitch(family);
    // The cache stops growing at 10000 families; answers beyond that are worked out on every call.
    if (answers.size() < 10000) answers.insert(family, fixed);
    return fixed;
}

bool FontDescription::isFixedPitch() const {
    switch (role) {
    case Role::monospacedSystem:
        return true;
    case Role::system:
        return false;
    case Role::named:
        return isFixedPitchFamily(family);
    }
    return false;
}

QFont FontDescription::toQFont() const {
    QFont font;
    switch (role) {
    case Role::system:
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        break;
    case Role::monospacedSystem:
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        break;
    case Role::named:
        font = QFont(family);
        // The Monospace style hint steers Qt's matching toward a fixed-pitch face when the family
        // resolves elsewhere.
        if (isFixedPitchFamily(family)) font.setStyleHint(QFont::Monospace);
        break;
    }
    // A size of zero or below is drawn at 12 points.
    font.setPointSizeF(size > 0 ? size : 12);
    // The weight is clamped to Qt's 100–900 range: 950 becomes 900 and 50 becomes 100.
    font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    font.setItalic(italic);
    return font;
}

size_t qHash(const FontDescription& font, size_t seed) noexcept {
    // Every field that operator== compares is hashed, so equal descriptions hash equally.
    return qHashMulti(seed, int(font.role), font.family, font.size, font.weight, font.italic);
}

} // namespace nimbral
