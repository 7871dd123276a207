#pragma once

#include "prefs/AccentColor.h"
#include "prefs/AppearanceMode.h"
#include "prefs/WindowTint.h"

#include <QColor>
#include <QObject>
#include <QString>

namespace nimbral {

class UserDefaults;

// The user's settings for the window's look, layout, text size, reading speed and colours. Each
// setting has a change signal, and every stored setting is written to the user defaults as soon as
// it changes. Read at creation only; used from the main thread only.
class Prefs : public QObject {
    Q_OBJECT
    Q_PROPERTY(double windowOpacity READ windowOpacity WRITE setWindowOpacity NOTIFY windowOpacityChanged)
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity WRITE setBackgroundOpacity NOTIFY
                   backgroundOpacityChanged)
    Q_PROPERTY(bool blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(qint64 tintIndex READ tintIndex WRITE setTintIndex NOTIFY tintIndexChanged)
    Q_PROPERTY(bool pinned READ pinned WRITE setPinned NOTIFY pinnedChanged)
    Q_PROPERTY(bool sidebarVisible READ sidebarVisible WRITE setSidebarVisible NOTIFY sidebarVisibleChanged)
    Q_PROPERTY(double speechRate READ speechRate WRITE setSpeechRate NOTIFY speechRateChanged)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(bool clickThrough READ clickThrough WRITE setClickThrough NOTIFY clickThroughChanged)
    Q_PROPERTY(bool foldersVisible READ foldersVisible WRITE setFoldersVisible NOTIFY foldersVisibleChanged)
    Q_PROPERTY(bool focusFolders READ focusFolders WRITE setFocusFolders NOTIFY focusFoldersChanged)
    Q_PROPERTY(qint64 accentIndex READ accentIndex WRITE setAccentIndex NOTIFY accentIndexChanged)

public:
    explicit Prefs(UserDefaults& defaults, QObject* parent = nullptr);

    double windowOpacity() const { return m_windowOpacity; }
    double backgroundOpacity() const { return m_backgroundOpacity; }
    bool blur() const { return m_blur; }
    qint64 tintIndex() const { return m_tintIndex; }
    bool pinned() const { return m_pinned; }
    bool sidebarVisible() const { return m_sidebarVisible; }
    AppearanceMode appearance() const { return m_appearance; }
    double speechRate() const { return m_speechRate; }
    double fontSize() const { return m_fontSize; }
    bool clickThrough() const { return m_clickThrough; }
    bool foldersVisible() const { return m_foldersVisible; }
    bool focusFolders() const { return m_focusFolders; }
    qint64 accentIndex() const { return m_accentIndex; }

    void setWindowOpacity(double value);
    void setBackgroundOpacity(double value);
    void setBlur(bool value);
    void setTintIndex(qint64 value);
    void setPinned(bool value);
    void setSidebarVisible(bool value);
    void setAppearance(AppearanceMode value);
    void setSpeechRate(double value);
    void setFontSize(double value);
    // Never stored: every launch starts with clicks reaching the window.
    void setClickThrough(bool value);
    void setFoldersVisible(bool value);
    void setFocusFolders(bool value);
    void setAccentIndex(qint64 value);

    bool isSolid() const;
    // The entries at the stored indexes clamped into their lists; the stored indexes stay as they are.
    const WindowTint& tintEntry() const;
    const AccentColor& accentEntry() const;
    // The tint's colour, with the desktop's window background for the tint that has none.
    QColor tint() const;
    // The accent's colour, with the primary text colour for the accent that has none.
    QColor accent() const;
    bool hasColorAccent() const { return accentEntry().color.has_value(); }
    // The look the application takes: light or dark when chosen; with "system", the tint's own look
    // once the background is opaque enough (0.6) for the tint to carry the window, else the desktop's.
    AppearanceMode effectiveAppearance() const { return m_effectiveAppearance; }

    // Switches between solid and see-through, keeping the see-through look in the user defaults.
    void toggleSolid();
    // One step more opaque (step > 0) or more transparent; results have two decimals.
    void nudgeOpacity(double step);

signals:
    void windowOpacityChanged(double value);
    void backgroundOpacityChanged(double value);
    void blurChanged(bool value);
    void tintIndexChanged(qint64 value);
    void pinnedChanged(bool value);
    void sidebarVisibleChanged(bool value);
    void appearanceChanged(nimbral::AppearanceMode value);
    void speechRateChanged(double value);
    void fontSizeChanged(double value);
    void clickThroughChanged(bool value);
    void foldersVisibleChanged(bool value);
    void focusFoldersChanged(bool value);
    void accentIndexChanged(qint64 value);
    void effectiveAppearanceChanged(nimbral::AppearanceMode value);

private:
    template <class T> void update(T& field, T value, const QString& key, void (Prefs::*changed)(T));
    AppearanceMode resolveAppearance() const;
    void updateEffectiveAppearance();

    UserDefaults& m_defaults;
    double m_windowOpacity;
    double m_backgroundOpacity;
    bool m_blur;
    qint64 m_tintIndex;
    bool m_pinned;
    bool m_sidebarVisible;
    AppearanceMode m_appearance;
    double m_speechRate;
    double m_fontSize;
    bool m_clickThrough = false;
    bool m_foldersVisible;
    bool m_focusFolders;
    qint64 m_accentIndex;
    AppearanceMode m_effectiveAppearance;
};

} // namespace nimbral
