#include "store/NoteSearch.h"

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

} // namespace

NoteSearch::NoteSearch(QLocale locale)
    : m_locale(std::move(locale)) {}

QString NoteSearch::fold(const QString& text, const QLocale& locale) {
    // The locale's lower case handles the languages with their own rules (a Turkish capital I is a
    // dotless i); folding then evens out what lower case leaves apart (final sigma).
    return locale.toLower(text).toCaseFolded();
}

NoteSearch::Entry& NoteSearch::entryFor(const Note& note) {
    auto found = m_cache.find(note.id);
    if (found == m_cache.end() || !sameSearchText(found->source, note))
        found = m_cache.insert(note.id, Entry{note, fold(note.title, m_locale), std::nullopt, 0});
    found->generation = m_generation;
    return *found;
}

QList<Note> NoteSearch::matches(const QList<Note>& notes, const QString& query) {
    ++m_generation;
    const QString needle = fold(query, m_locale);
    QList<Note> found;
    for (const Note& note : notes) {
        Entry& entry = entryFor(note);
        if (entry.title.contains(needle)) {
            found.append(note);
            continue;
        }
        if (!entry.text) entry.text = fold(note.plainText(), m_locale);
        if (entry.text->contains(needle)) found.append(note);
    }
    // Entries of notes that are gone are dropped once they outnumber the notes.
    if (m_cache.size() > notes.size())
        m_cache.removeIf([this](const auto& item) { return item.value().generation != m_generation; });
    return found;
}

} // namespace nimbral
