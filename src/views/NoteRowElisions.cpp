#include "views/NoteRowElisions.h"

#include <QFontMetrics>

namespace nimbral {

QString NoteRowElisions::elided(const QUuid& note, int line, const QString& text, const QFont& font,
                                int width) {
    // Enough for every line a window shows many times over; dropped whole rather than aged.
    constexpr qsizetype keptLines = 2000;
    const std::pair key(note, line);
    const auto found = m_entries.constFind(key);
    if (found != m_entries.cend() && found->width == width && found->text == text && found->font == font)
        return found->elided;
    if (m_entries.size() >= keptLines) m_entries.clear();
    QString elided = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    m_entries.insert(key, {text, font, width, elided});
    return elided;
}

} // namespace nimbral
