#pragma once

#include "model/ContentRecords.h"

#include <QString>
#include <QStringList>

namespace nimbral {

// An entry of a fixed colour list: a system colour by name, or a custom sRGB colour.
struct PaletteColor {
    QString systemName; // empty for a custom colour
    RGBA custom;
    bool operator==(const PaletteColor&) const = default;
};

namespace Palette {

const QList<PaletteColor>& folders();
const QList<PaletteColor>& cards();
const QList<PaletteColor>& mind();
// The names of the mind colours shown in the colour menus, in the same order.
QStringList mindLabels();
// The drawing's ink swatches.
const QList<PaletteColor>& ink();

// Any integer selects an entry: |index| modulo the list's length.
qsizetype wrappedIndex(qint64 index, qsizetype count);
const PaletteColor& entry(const QList<PaletteColor>& palette, qint64 index);

} // namespace Palette
} // namespace nimbral
