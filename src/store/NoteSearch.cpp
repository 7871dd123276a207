#include "store/NoteSearch.h"

#include "store/ContainsBytes.h"
#include "store/SameText.h"

#include <QHash>
#include <algorithm>

namespace nimbral {
namespace {

// Enough for the characters of a word typed and taken back; each costs a bit per note.
constexpr size_t recentLimit = 16;

char* appendUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// Case folding maps each character on its own, so it is done in the same pass that writes UTF-8,
// with nothing allocated but the result; a lone surrogate becomes U+FFFD.
QByteArray foldedUtf8(QStringView text) {
    thread_local std::vector<char> buffer;
    buffer.resize(size_t(text.size()) * 4);
    char* out = buffer.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            *out++ = char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        out = appendUtf8(out, QChar::toCaseFolded(c));
    }
    return QByteArray(buffer.data(), out - buffer.data());
}

} // namespace

NoteSearch::NoteSearch(QLocale locale)
    : m_locale(std::move(locale)) {}

QByteArray NoteSearch::fold(const QString& text, const QLocale& locale) {
    // Only Turkish, Azerbaijani and Lithuanian change case by their own rules (a Turkish capital I
    // is a dotless i); the locale's lower case handles those before folding.
    switch (locale.language()) {
    case QLocale::Turkish:
    case QLocale::Azerbaijani:
    case QLocale::Lithuanian:
        return foldedUtf8(locale.toLower(text));
    default:
        return foldedUtf8(text);
    }
}

void NoteSearch::refresh(const QList<Note>& notes) {
    if (notes.constData() == m_notes.constData() && notes.size() == m_notes.size()) return;
    // After an edit most notes keep their place, so an entry is looked for there first and the
    // index by id is only built when a note has moved.
    QHash<QUuid, size_t> previous;
    auto reusable = [&](qsizetype i, const Note& note) -> const Entry* {
        if (size_t(i) < m_entries.size() && m_entries[size_t(i)].source.id == note.id)
            return sameText(m_entries[size_t(i)].source, note) ? &m_entries[size_t(i)] : nullptr;
        if (previous.isEmpty()) {
            previous.reserve(qsizetype(m_entries.size()));
            for (size_t k = 0; k < m_entries.size(); ++k)
                previous.insert(m_entries[k].source.id, k);
        }
        const auto found = previous.constFind(note.id);
        if (found == previous.cend() || !sameText(m_entries[*found].source, note)) return nullptr;
        return &m_entries[*found];
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(notes.size()));
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const Note& note = notes[i];
        if (const Entry* entry = reusable(i, note))
            entries.push_back(*entry);
        else
            entries.push_back({note, fold(note.title, m_locale), std::nullopt});
    }
    m_entries = std::move(entries);
    m_notes = notes;
    m_recent.clear();
}

// UTF-8 never matches in the middle of a character, so a byte search finds exactly the text
// matches, and it is several times faster than a scan of UTF-16.
bool NoteSearch::holds(Entry& entry, const QByteArray& needle) const {
    // A text note's text starts with its title: one scan of the text then answers for both.
    if (entry.text && entry.textHoldsTitle) return containsBytes(*entry.text, needle);
    if (containsBytes(entry.title, needle)) return true;
    if (!entry.text) {
        entry.text = fold(entry.source.plainText(), m_locale);
        entry.textHoldsTitle = entry.text->startsWith(entry.title);
    }
    return containsBytes(*entry.text, needle);
}

std::vector<bool> NoteSearch::matching(const QList<Note>& notes, const QString& query) {
    refresh(notes);
    const QByteArray needle = fold(query, m_locale);
    const auto same = std::find_if(m_recent.begin(), m_recent.end(),
                                   [&](const RecentSearch& recent) { return recent.needle == needle; });
    if (same != m_recent.end()) {
        std::rotate(same, same + 1, m_recent.end());
        return m_recent.back().found;
    }
    // Recent searches of the same notes bound this one. Typing on narrows: a note without a query
    // that this one includes cannot contain it. Taking characters back widens: a note with a query
    // that includes this one contains it too. Only the notes in between are read again.
    const RecentSearch* within = nullptr;
    std::vector<bool> found(m_entries.size());
    for (const RecentSearch& recent : m_recent) {
        if (needle.contains(recent.needle) && (!within || recent.needle.size() > within->needle.size()))
            within = &recent;
        if (recent.needle.contains(needle))
            for (size_t i = 0; i < found.size(); ++i)
                found[i] = found[i] || recent.found[i];
    }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (found[i] || (within && !within->found[i])) continue;
        found[i] = holds(m_entries[i], needle);
    }
    if (m_recent.size() == recentLimit) m_recent.erase(m_recent.begin());
    m_recent.push_back({needle, found});
    return found;
}

QList<Note> NoteSearch::matches(const QList<Note>& notes, const QString& query) {
    const std::vector<bool> found = matching(notes, query);
    QList<Note> listed;
    for (qsizetype i = 0; i < notes.size(); ++i)
        if (found[size_t(i)]) listed.append(notes[i]);
    return listed;
}

} // namespace nimbral
