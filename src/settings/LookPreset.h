#pragma once

#include <QString>

namespace nimbral {

class Prefs;

// The three ready-made looks of the window: "solid", "frosted" and "glass". Any other identifier
// gives the glass look; blur is turned on by the see-through looks and left alone by solid.
namespace LookPreset {
void apply(Prefs& prefs, const QString& id);
} // namespace LookPreset

} // namespace nimbral
