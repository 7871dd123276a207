/*
 * Collects the RTF font table from the reader's events. \fN starts an entry, the text up to ";" is
 * its name, and finishEntry stores it with its charset. codepage() maps an entry's charset to a
 * code page, and font() parses an entry's name into a font only when first asked, then caches the
 * result.
 */
#include "text/RtfFontTable.h"

#include "text/Rtf.h"
#include "text/RtfCodepages.h"

namespace nimbral {

void RtfFontTable::word(const RtfControlWord& word) {
    if (word.is("f")) {
        // A new \f closes the previous entry, so a table without ";" still records each font.
        finishEntry();
        m_index = word.value();
        // The placeholder makes a number with no name resolve to Helvetica.
        m_entries.insert(m_index, Entry{});
    } else if (word.is("fcharset")) {
        m_charset = word.value();
    }
}

void RtfFontTable::text(const QString& text) {
    for (QChar c : text) {
        if (c == QLatin1Char(';'))
            finishEntry();
        else
            m_name += c;
    }
}

void RtfFontTable::finishEntry() {
    // An entry is kept only when an index is set and its trimmed name is not blank.
    if (m_index >= 0 && !m_name.trimmed().isEmpty()) m_entries[m_index] = Entry{m_name.trimmed(), m_charset};
    m_name.clear();
    m_index = -1;
    m_charset = -1;
}

int RtfFontTable::codepage(int font, int ansiCodepage) const {
    auto it = m_entries.constFind(font);
    // A charset of -1 means no \fcharset was given, so the ansi page is used.
    if (it != m_entries.constEnd() && it->charset >= 0)
        return RtfCodepages::ofCharset(it->charset, ansiCodepage);
    return ansiCodepage;
}

FontDescription RtfFontTable::font(int index) const {
    // A name is parsed into family, weight and slant once per font, not once per run of text.
    auto resolved = m_resolved.constFind(index);
    if (resolved == m_resolved.constEnd()) {
        auto it = m_entries.constFind(index);
        resolved = m_resolved.insert(index, it != m_entries.constEnd() && !it->name.isEmpty()
                                                ? Rtf::fontFromName(it->name, 12)
                                                : FontDescription::named(QStringLiteral("Helvetica"), 12));
    }
    return resolved.value();
}

} // namespace nimbral
