/*
 * Applies a named look by setting the opacities, plus blur for the see-through looks, through
 * Prefs, which stores and signals each change.
 */
#include "settings/LookPreset.h"

#include "prefs/Prefs.h"

namespace nimbral::LookPreset {

void apply(Prefs& prefs, const QString& id) {
    if (id == QLatin1String("solid")) {
        prefs.setWindowOpacity(1.0);
        prefs.setBackgroundOpacity(1.0);
        return;
    }
    const bool frosted = id == QLatin1String("frosted");
    prefs.setWindowOpacity(frosted ? 1.0 : 0.95);
    prefs.setBackgroundOpacity(frosted ? 0.5 : 0.12);
    prefs.setBlur(true);
}

} // namespace nimbral::LookPreset
