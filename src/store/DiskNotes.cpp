#include "store/DiskNotes.h"

#include "platform/AtomicFile.h"
#include "store/SyncBase.h"

#include <cstring>

namespace nimbral {
namespace {

class Scanner {
public:
    explicit Scanner(QByteArrayView json)
        : m_data(json.data())
        , m_size(json.size()) {}

    bool atEnd() const { return m_at == m_size; }
    qsizetype at() const { return m_at; }

    void skipSpace() {
        while (m_at < m_size &&
               (m_data[m_at] == ' ' || m_data[m_at] == '\n' || m_data[m_at] == '\r' || m_data[m_at] == '\t'))
            ++m_at;
    }

    bool take(char c) {
        if (m_at == m_size || m_data[m_at] != c) return false;
        ++m_at;
        return true;
    }

    bool peek(char c) const { return m_at < m_size && m_data[m_at] == c; }

    // Moves past one object or array starting here, stepping over strings whole.
    bool skipNested() {
        int depth = 0;
        while (m_at < m_size) {
            const char c = m_data[m_at];
            if (c == '"') {
                if (!skipString()) return false;
                continue;
            }
            ++m_at;
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return true;
        }
        return false;
    }

private:
    // Strings are most of a notes file (styled text, plain text), so the closing quote is searched
    // for with memchr rather than byte by byte.
    bool skipString() {
        const qsizetype start = ++m_at;
        while (true) {
            const void* quote = std::memchr(m_data + m_at, '"', size_t(m_size - m_at));
            if (!quote) return false;
            const qsizetype end = static_cast<const char*>(quote) - m_data;
            qsizetype backslashes = 0;
            while (end - backslashes > start && m_data[end - backslashes - 1] == '\\')
                ++backslashes;
            m_at = end + 1;
            if (backslashes % 2 == 0) return true;
        }
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
};

} // namespace

std::optional<QList<QByteArrayView>> DiskNotes::split(QByteArrayView json) {
    Scanner scan(json);
    QList<QByteArrayView> pieces;
    scan.skipSpace();
    if (!scan.take('[')) return std::nullopt;
    scan.skipSpace();
    if (!scan.take(']')) {
        do {
            scan.skipSpace();
            const qsizetype start = scan.at();
            if (!scan.peek('{') || !scan.skipNested()) return std::nullopt;
            pieces.append(json.sliced(start, scan.at() - start));
            scan.skipSpace();
        } while (scan.take(','));
        if (!scan.take(']')) return std::nullopt;
    }
    scan.skipSpace();
    if (!scan.atEnd()) return std::nullopt;
    return pieces;
}

Decoded<QList<Note>> DiskNotes::decode(const QByteArray& bytes) {
    const auto pieces = split(bytes);
    if (!pieces) {
        m_lastFile.clear();
        m_lastNotes.clear();
        return NoteJson::decodeNotes(bytes);
    }

    QList<const Note*> known;
    known.reserve(pieces->size());
    QByteArray unknown("[");
    for (const QByteArrayView piece : *pieces) {
        const auto found = m_lastNotes.constFind(Text{piece});
        known.append(found == m_lastNotes.cend() ? nullptr : &*found);
        if (known.last()) continue;
        if (unknown.size() > 1) unknown.append(',');
        unknown.append(piece);
    }
    unknown.append(']');

    QList<Note> decoded;
    if (unknown.size() > 2) {
        unknown.reserve(unknown.size() + AtomicFile::readPadding); // lets the parser work in place
        Decoded<QList<Note>> result = NoteJson::decodeNotes(unknown);
        if (!result.value) return result;
        decoded = std::move(*result.value);
    }
    QList<Note> notes;
    notes.reserve(pieces->size());
    auto next = decoded.begin();
    for (const Note* note : known)
        notes.append(note ? *note : std::move(*next++));
    remember(bytes, *pieces, notes);
    return {std::move(notes), {}};
}

void DiskNotes::remember(const QByteArray& bytes, const QList<QByteArrayView>& pieces,
                         const QList<Note>& notes) {
    m_lastFile = bytes; // shares the buffer, so the pieces stay valid
    m_lastNotes.clear();
    m_lastNotes.reserve(notes.size());
    for (qsizetype i = 0; i < notes.size(); ++i)
        m_lastNotes.insert(Text{pieces[i]}, notes[i]);
}

void DiskNotes::share(const QHash<QUuid, const Note*>& current) {
    SyncBase::shareEqual(m_lastNotes, current);
}

} // namespace nimbral
