/*
 * Turns a title into a file name that common file systems take, and picks the first variant of a
 * name that the caller's `taken` test does not turn down.
 */
#include "model/PortableFileName.h"

#include <QRegularExpression>

namespace nimbral::PortableFileName {
namespace {

constexpr qsizetype maxBytes = 255;
// Room kept for the " 99" a collision adds.
constexpr qsizetype counterRoom = 6;

bool isReserved(const QString& name) {
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

// Drops whole characters from the end until the UTF-8 form fits.
QString clipped(QString text, qsizetype bytes) {
    while (text.toUtf8().size() > bytes) {
        text.chop(1);
        // Chopping the low half of a surrogate pair would leave its high half alone at the end, so
        // that half goes too.
        if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
    }
    return text;
}

} // namespace

QString of(const QString& title, const QString& suffix, const QString& fallback) {
    QString name;
    for (const QChar c : title.simplified())
        name += QStringView(u"/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control ? u'-' : c;
    // Clipped before the dots and spaces are trimmed, so a cut that happens to end on a dot or a
    // space is still trimmed afterwards.
    name = clipped(name, maxBytes - suffix.toUtf8().size() - counterRoom);
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    if (name.isEmpty()) name = fallback;
    // "CON" becomes "CON_", which the pattern no longer matches.
    if (isReserved(name)) name += u'_';
    return name;
}

QString unique(const QString& base, const QString& suffix, const std::function<bool(const QString&)>& taken) {
    QString name = base + suffix;
    // n starts at 2, so for base "Notes" and suffix ".md" the first clash gives "Notes 2.md", then
    // "Notes 3.md".
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1 %2%3").arg(base).arg(n).arg(suffix);
    return name;
}

} // namespace nimbral::PortableFileName
