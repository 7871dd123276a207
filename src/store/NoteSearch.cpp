#include "store/NoteSearch.h"

#include <QHash>
#include <cstring>

namespace nimbral {
namespace {

// Whether two versions of a note have the same title and plain text: the fields plain text is
// made from. Unchanged content still shares its lists and strings with the cached copy, so this
// costs a few pointer comparisons.
bool sameSearchText(const Note& a, const Note& b) {
    return a.title == b.title && a.kind == b.kind && a.blocks == b.blocks && a.preview == b.preview &&
           a.checklist == b.checklist && a.columns == b.columns && a.nodes == b.nodes &&
           a.strokes.size() == b.strokes.size();
}

// UTF-8 never matches in the middle of a character, so a byte search finds exactly the text
// matches, and the C library's search is several times faster than a scan of UTF-16.
bool contains(const QByteArray& text, const QByteArray& needle) {
    return memmem(text.constData(), size_t(text.size()), needle.constData(), size_t(needle.size())) !=
           nullptr;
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
        return locale.toLower(text).toCaseFolded().toUtf8();
    default:
        break;
    }
    // Folding maps each character on its own, so runs of ASCII, the bulk of most notes, are folded
    // here directly and only the other runs go through the Unicode tables. The buffer always has
    // room for the rest of the text as ASCII.
    const QStringView view(text);
    QByteArray out(view.size(), Qt::Uninitialized);
    qsizetype used = 0;
    for (qsizetype i = 0; i < view.size();) {
        qsizetype end = i;
        if (view[i].unicode() < 0x80) {
            char* write = out.data() + used;
            for (; end < view.size() && view[end].unicode() < 0x80; ++end) {
                const char16_t c = view[end].unicode();
                *write++ = char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
            }
            used += end - i;
        } else {
            while (end < view.size() && view[end].unicode() >= 0x80)
                ++end;
            const QByteArray run = view.sliced(i, end - i).toString().toCaseFolded().toUtf8();
            out.resize(std::max(out.size(), used + run.size() + (view.size() - end)));
            std::memcpy(out.data() + used, run.constData(), size_t(run.size()));
            used += run.size();
        }
        i = end;
    }
    out.truncate(used);
    return out;
}

void NoteSearch::refresh(const QList<Note>& notes) {
    if (notes.constData() == m_notes.constData() && notes.size() == m_notes.size()) return;
    // After an edit most notes keep their place, so an entry is looked for there first and the
    // index by id is only built when a note has moved.
    QHash<QUuid, size_t> previous;
    auto reusable = [&](qsizetype i, const Note& note) -> const Entry* {
        if (size_t(i) < m_entries.size() && m_entries[size_t(i)].source.id == note.id)
            return sameSearchText(m_entries[size_t(i)].source, note) ? &m_entries[size_t(i)] : nullptr;
        if (previous.isEmpty()) {
            previous.reserve(qsizetype(m_entries.size()));
            for (size_t k = 0; k < m_entries.size(); ++k)
                previous.insert(m_entries[k].source.id, k);
        }
        const auto found = previous.constFind(note.id);
        if (found == previous.cend() || !sameSearchText(m_entries[*found].source, note)) return nullptr;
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
}

QList<Note> NoteSearch::matches(const QList<Note>& notes, const QString& query) {
    refresh(notes);
    const QByteArray needle = fold(query, m_locale);
    QList<Note> found;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (!contains(entry.title, needle)) {
            if (!entry.text) entry.text = fold(entry.source.plainText(), m_locale);
            if (!contains(*entry.text, needle)) continue;
        }
        found.append(notes[qsizetype(i)]);
    }
    return found;
}

} // namespace nimbral
