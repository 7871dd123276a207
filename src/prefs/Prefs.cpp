/*
 * Holds the window's look and behaviour settings in fields read from UserDefaults at construction,
 * each with a fallback when its key is absent or of another type. Every persisted setter goes
 * through update, which writes the value back and emits its change signal only when the value
 * differs. The effective appearance is derived from the appearance mode, tint and background
 * opacity, and recomputed on their change signals. toggleSolid and nudgeOpacity move between a
 * see-through and a solid window, and toggleSolid remembers the see-through look under keys of its
 * own.
 */
#include "prefs/Prefs.h"

#include "platform/UserDefaults.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace nimbral {
namespace {

namespace Key {
// These are the JSON member names in the defaults file; renaming one loses the value stored under
// it.
const QString windowOpacity = QStringLiteral("windowOpacity");
const QString backgroundOpacity = QStringLiteral("backgroundOpacity");
const QString blur = QStringLiteral("blur");
const QString tintIndex = QStringLiteral("tintIndex");
const QString pinned = QStringLiteral("pinned");
const QString sidebarVisible = QStringLiteral("sidebarVisible");
const QString appearance = QStringLiteral("appearance");
const QString speechRate = QStringLiteral("speechRate");
const QString fontSize = QStringLiteral("fontSize");
const QString foldersVisible = QStringLiteral("foldersVisible");
const QString focusFolders = QStringLiteral("focusFolders");
const QString accentIndex = QStringLiteral("accentIndex");
// The see-through look that toggleSolid brings back.
const QString savedWindowOpacity = QStringLiteral("nimbralWindowOpacity");
const QString savedBackgroundOpacity = QStringLiteral("nimbralBackgroundOpacity");
} // namespace Key

// Opacities at or above this count as fully opaque, allowing for values that are not exactly 1.
constexpr double solidThreshold = 0.999;
// The see-through look toggleSolid falls back to when none was saved or the saved one is itself
// solid.
constexpr double glassWindowOpacity = 0.95;
constexpr double glassBackgroundOpacity = 0.12;
// Floors for nudgeOpacity, so stepping down never makes the tint or the window vanish.
constexpr double minimumBackgroundOpacity = 0.1;
constexpr double minimumWindowOpacity = 0.15;

// A key that is missing or holds another type gives `fallback`; T comes from `fallback`, so an int
// literal needs read<qint64> to match the stored type.
template <class T> T read(const UserDefaults& defaults, const QString& key, T fallback) {
    return defaults.get<T>(key).value_or(fallback);
}

// One overload per field type, choosing the alternative read asks for again; the appearance mode
// goes in as its text.
UserDefaults::Value storedValue(double value) {
    return value;
}
UserDefaults::Value storedValue(bool value) {
    return value;
}
UserDefaults::Value storedValue(qint64 value) {
    return value;
}
UserDefaults::Value storedValue(AppearanceMode value) {
    return appearanceModeText(value);
}

// Found by its untranslated name, which in the list as it stands is index 9, the default accent; 0
// when it is absent.
qint64 notesYellowIndex() {
    const auto& accents = AccentColor::all();
    const auto found = std::find_if(accents.begin(), accents.end(), [](const AccentColor& accent) {
        return accent.name == QLatin1String("Notes Yellow");
    });
    return found == accents.end() ? 0 : qint64(found - accents.begin());
}

// Clamps a stored index into the list: -3 gives entry 0, and 40 on a ten-entry list gives entry 9,
// so a hand-edited index still picks an entry.
template <class Entry> const Entry& clampedEntry(const std::vector<Entry>& list, qint64 index) {
    return list[size_t(std::clamp<qint64>(index, 0, qint64(list.size()) - 1))];
}

// Two decimals, halves away from zero (std::round), so repeated steps do not drift.
double twoDecimals(double value) {
    // Example: 0.1 + 0.2 is 0.30000000000000004, which scales and rounds to 30 and so returns 0.3.
    return std::round(value * 100) / 100;
}

} // namespace

// An appearance that is absent or not text reads as an empty string, which gives system.
// m_effectiveAppearance is computed last from the appearance, tint index and background opacity,
// so it must be initialized after them.
Prefs::Prefs(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_windowOpacity(read(defaults, Key::windowOpacity, 0.96))
    , m_backgroundOpacity(read(defaults, Key::backgroundOpacity, 0.35))
    , m_blur(read(defaults, Key::blur, true))
    , m_tintIndex(read<qint64>(defaults, Key::tintIndex, 0))
    , m_pinned(read(defaults, Key::pinned, true))
    , m_sidebarVisible(read(defaults, Key::sidebarVisible, true))
    , m_appearance(appearanceModeFromText(read(defaults, Key::appearance, QString())))
    , m_speechRate(read(defaults, Key::speechRate, 0.5))
    , m_fontSize(read(defaults, Key::fontSize, 17.0))
    , m_foldersVisible(read(defaults, Key::foldersVisible, true))
    , m_focusFolders(read(defaults, Key::focusFolders, true))
    , m_accentIndex(read(defaults, Key::accentIndex, notesYellowIndex()))
    , m_effectiveAppearance(resolveAppearance()) {
    // Only these three inputs feed resolveAppearance, so only their changes recompute it.
    connect(this, &Prefs::appearanceChanged, this, &Prefs::updateEffectiveAppearance);
    connect(this, &Prefs::tintIndexChanged, this, &Prefs::updateEffectiveAppearance);
    connect(this, &Prefs::backgroundOpacityChanged, this, &Prefs::updateEffectiveAppearance);
}

AppearanceMode Prefs::resolveAppearance() const {
    // An explicit light or dark choice always wins.
    if (m_appearance != AppearanceMode::system) return m_appearance;
    const std::optional<bool> light = tintEntry().light;
    // In system mode a tint decides only when the background is at least 0.6 opaque and the tint
    // says light or dark; at the default opacity of 0.35 it stays system whatever the tint.
    if (m_backgroundOpacity < 0.6 || !light) return AppearanceMode::system;
    return *light ? AppearanceMode::light : AppearanceMode::dark;
}

void Prefs::updateEffectiveAppearance() {
    const AppearanceMode resolved = resolveAppearance();
    // Emits only on a real change, though three signals can trigger this.
    if (resolved == m_effectiveAppearance) return;
    m_effectiveAppearance = resolved;
    emit effectiveAppearanceChanged(resolved);
}

template <class T> void Prefs::update(T& field, T value, const QString& key, void (Prefs::*changed)(T)) {
    // Written even when equal, so a stored value of the wrong type is replaced by a readable one.
    m_defaults.set(key, storedValue(value));
    // The field is set before the signal, so listeners reading the getter see the new value.
    if (field == value) return;
    field = value;
    emit(this->*changed)(value);
}

void Prefs::setWindowOpacity(double value) {
    update(m_windowOpacity, value, Key::windowOpacity, &Prefs::windowOpacityChanged);
}
void Prefs::setBackgroundOpacity(double value) {
    update(m_backgroundOpacity, value, Key::backgroundOpacity, &Prefs::backgroundOpacityChanged);
}
void Prefs::setBlur(bool value) {
    update(m_blur, value, Key::blur, &Prefs::blurChanged);
}
void Prefs::setTintIndex(qint64 value) {
    update(m_tintIndex, value, Key::tintIndex, &Prefs::tintIndexChanged);
}
void Prefs::setPinned(bool value) {
    update(m_pinned, value, Key::pinned, &Prefs::pinnedChanged);
}
void Prefs::setSidebarVisible(bool value) {
    update(m_sidebarVisible, value, Key::sidebarVisible, &Prefs::sidebarVisibleChanged);
}
void Prefs::setAppearance(AppearanceMode value) {
    update(m_appearance, value, Key::appearance, &Prefs::appearanceChanged);
}
void Prefs::setSpeechRate(double value) {
    update(m_speechRate, value, Key::speechRate, &Prefs::speechRateChanged);
}
void Prefs::setFontSize(double value) {
    update(m_fontSize, value, Key::fontSize, &Prefs::fontSizeChanged);
}
void Prefs::setFoldersVisible(bool value) {
    update(m_foldersVisible, value, Key::foldersVisible, &Prefs::foldersVisibleChanged);
}
void Prefs::setFocusFolders(bool value) {
    update(m_focusFolders, value, Key::focusFolders, &Prefs::focusFoldersChanged);
}
void Prefs::setAccentIndex(qint64 value) {
    update(m_accentIndex, value, Key::accentIndex, &Prefs::accentIndexChanged);
}

// Click-through is kept in memory only and never written to the defaults.
void Prefs::setClickThrough(bool value) {
    if (m_clickThrough == value) return;
    m_clickThrough = value;
    emit clickThroughChanged(value);
}

bool Prefs::isSolid() const {
    // Both layers must be opaque: window 1.0 with background 0.35 is not solid.
    return m_windowOpacity >= solidThreshold && m_backgroundOpacity >= solidThreshold;
}

const WindowTint& Prefs::tintEntry() const {
    return clampedEntry(WindowTint::all(), m_tintIndex);
}

const AccentColor& Prefs::accentEntry() const {
    return clampedEntry(AccentColor::all(), m_accentIndex);
}

QColor Prefs::tint() const {
    if (const auto& color = tintEntry().color) return *color;
    // A tint without a colour follows the palette's window colour; the accent below likewise
    // follows the text colour.
    return QGuiApplication::palette().color(QPalette::Window);
}

QColor Prefs::accent() const {
    if (const auto& color = accentEntry().color) return *color;
    return QGuiApplication::palette().color(QPalette::WindowText);
}

void Prefs::toggleSolid() {
    if (isSolid()) {
        // Solid now: the remembered see-through look comes back.
        double window = read(m_defaults, Key::savedWindowOpacity, glassWindowOpacity);
        double background = read(m_defaults, Key::savedBackgroundOpacity, glassBackgroundOpacity);
        // A saved look that is itself solid would make the toggle do nothing.
        if (window >= solidThreshold && background >= solidThreshold) {
            window = glassWindowOpacity;
            background = glassBackgroundOpacity;
        }
        setWindowOpacity(window);
        setBackgroundOpacity(background);
    } else {
        // Remembered before going solid, so the next toggle can return to it.
        m_defaults.set(Key::savedWindowOpacity, m_windowOpacity);
        m_defaults.set(Key::savedBackgroundOpacity, m_backgroundOpacity);
        setWindowOpacity(1.0);
        setBackgroundOpacity(1.0);
    }
}

void Prefs::nudgeOpacity(double step) {
    // More opaque fills the window first, then the tint; more transparent thins the tint first.
    if (step > 0) {
        // Example with step 0.05 from window 0.96: the window first goes to 1.0, the capped sum,
        // and only later steps raise the background, 0.35 to 0.4.
        if (m_windowOpacity < 1)
            setWindowOpacity(twoDecimals(std::min(1.0, m_windowOpacity + step)));
        else
            setBackgroundOpacity(twoDecimals(std::min(1.0, m_backgroundOpacity + step)));
    } else {
        // Example with step -0.05 from background 0.12: it drops to the 0.1 floor, and only then
        // does the window go down, 1.0 to 0.95, never below 0.15.
        if (m_backgroundOpacity > minimumBackgroundOpacity)
            setBackgroundOpacity(twoDecimals(std::max(minimumBackgroundOpacity, m_backgroundOpacity + step)));
        else
            setWindowOpacity(twoDecimals(std::max(minimumWindowOpacity, m_windowOpacity + step)));
    }
}

} // namespace nimbral
