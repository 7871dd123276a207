/*
 * Builds the accent list once, on first use, as a function-local static, so the returned reference
 * stays valid for the rest of the program. Names are marked for translation but stored
 * untranslated, so code can compare them with English literals. The first entry has no colour and
 * stands for the text colour; the order fixes what each stored accent index means.
 */
#include "prefs/AccentColor.h"

namespace nimbral {

const std::vector<AccentColor>& AccentColor::all() {
    static const std::vector<AccentColor> accents{
        {QStringLiteral(QT_TRANSLATE_NOOP("AccentColor", "Text color")), std::nullopt},
        {QStringLiteral(QT_TRANSLATE_NOOP("AccentColor", "Blue")), QColor::fromRgbF(0.25f, 0.56f, 1.0f)},
        {QStringLiteral(QT_TRANSLATE_NOOP("AccentColor", "Purple")), QColor::fromRgbF(0.62f, 0.42f, 0.95f)},
        {QStringLiteral(QT_TRANSLATE_NOOP("AccentColor", "Pink")), QColor::fromRgbF(0.95f, 0.38f, 0.62f)},
        {QStringLiteral(QT_TRANSLATE_NOOP("AccentColor", "Red")), QColor::fromRgbF(0.94f, 0.32f, 0.3f)},
        {QStringLiteral(QT_TRANSLATE_NOOP("AccentColor", "Orange")), QColor::fromRgbF(0.98f, 0.58f, 0.2f)},
        {QStringLiteral(QT_TRANSLATE_NOOP("AccentColor", "Green")), QColor::fromRgbF(0.3f, 0.75f, 0.4f)},
        {QStringLiteral(QT_TRANSLATE_NOOP("AccentColor", "Teal")), QColor::fromRgbF(0.25f, 0.72f, 0.75f)},
        {QStringLiteral(QT_TRANSLATE_NOOP("AccentColor", "Gray")), QColor::fromRgbF(0.55f, 0.56f, 0.6f)},
        {QStringLiteral(QT_TRANSLATE_NOOP("AccentColor", "Notes Yellow")),
         QColor::fromRgbF(0.98f, 0.76f, 0.04f)},
    };
    return accents;
}

} // namespace nimbral
