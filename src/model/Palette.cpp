/*
 * Holds the fixed colour lists for folders, cards, mind maps and drawing ink, each built once on
 * first call and returned by reference, and maps any integer to an entry of a list. A stored
 * colour can thus be an index, which entry turns back into a colour however large or negative it
 * is. The mind labels follow the mind list entry by entry, so the two must change together.
 */
#include "model/Palette.h"

#include <QCoreApplication>
#include <QStringList>

namespace nimbral::Palette {
namespace {

// A system colour: only the name is kept, and the RGBA value is left value-initialized.
PaletteColor named(const char* name) {
    return {QString::fromLatin1(name), {}};
}
// A custom colour is always opaque and has an empty name, which is what tells it apart from a
// system one.
PaletteColor custom(double r, double g, double b) {
    return {{}, {r, g, b, 1}};
}

} // namespace

const QList<PaletteColor>& folders() {
    static const QList<PaletteColor> list = {
        named("controlAccentColor"), named("systemRed"),   named("systemOrange"),
        named("systemYellow"),       named("systemGreen"), named("systemPurple"),
        named("systemPink"),         named("systemGray"),  custom(0.25, 0.56, 1.0)};
    return list;
}

const QList<PaletteColor>& cards() {
    static const QList<PaletteColor> list = {
        named("systemGray"),  named("systemRed"),  named("systemOrange"), named("systemYellow"),
        named("systemGreen"), named("systemBlue"), named("systemPurple"), named("systemPink")};
    return list;
}

const QList<PaletteColor>& mind() {
    static const QList<PaletteColor> list = {
        custom(0.38, 0.36, 0.92), named("systemBlue"),   named("systemGreen"), named("systemOrange"),
        named("systemPink"),      named("systemPurple"), named("systemTeal"),  named("systemRed")};
    return list;
}

QStringList mindLabels() {
    // QT_TRANSLATE_NOOP only marks each text for extraction; the translation happens below, on
    // each call, in whatever language is loaded then.
    static const char* const labels[] = {
        QT_TRANSLATE_NOOP("Palette", "Indigo"), QT_TRANSLATE_NOOP("Palette", "Blue"),
        QT_TRANSLATE_NOOP("Palette", "Green"),  QT_TRANSLATE_NOOP("Palette", "Orange"),
        QT_TRANSLATE_NOOP("Palette", "Pink"),   QT_TRANSLATE_NOOP("Palette", "Purple"),
        QT_TRANSLATE_NOOP("Palette", "Teal"),   QT_TRANSLATE_NOOP("Palette", "Red")};
    QStringList names;
    for (const char* label : labels)
        names.append(QCoreApplication::translate("Palette", label));
    return names;
}

const QList<PaletteColor>& ink() {
    static const QList<PaletteColor> list = {
        custom(0, 0, 0),       custom(1, 1, 1),      named("systemRed"),  named("systemOrange"),
        named("systemYellow"), named("systemGreen"), named("systemBlue"), named("systemPurple")};
    return list;
}

// Takes the magnitude before the remainder rather than wrapping negatives upward, so with a count
// of 8 both -3 and 3 give 3, and 10 gives 2.
qsizetype wrappedIndex(qint64 index, qsizetype count) {
    // Through the unsigned magnitude, so the most negative integer does not overflow.
    const quint64 magnitude = index < 0 ? quint64(0) - quint64(index) : quint64(index);
    return qsizetype(magnitude % quint64(count));
}

const PaletteColor& entry(const QList<PaletteColor>& palette, qint64 index) {
    return palette[wrappedIndex(index, palette.size())];
}

} // namespace nimbral::Palette
