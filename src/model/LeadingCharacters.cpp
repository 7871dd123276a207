/*
 * Cuts text to a number of grapheme clusters with Qt's boundary finder.
 */
#include "model/LeadingCharacters.h"

#include <QTextBoundaryFinder>

namespace nimbral {

QString leadingCharacters(QStringView text, int count) {
    // Each grapheme spans at least one UTF-16 unit, so short text needs no scan.
    if (text.size() <= count) return text.toString();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData(), text.size());
    qsizetype end = 0;
    for (int n = 0; n < count && end >= 0; ++n)
        end = graphemes.toNextBoundary();
    return text.first(end < 0 ? text.size() : end).toString();
}

} // namespace nimbral
