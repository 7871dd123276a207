/*
 * Decodes a notes JSON array in parts. `split` cuts the array into each element's text with a
 * small byte scanner, and tries the remembered element text at the same position before scanning
 * brackets. `decode` then reuses the remembered note for each piece whose text matches the last
 * file. It sends only the other pieces to NoteJson::decodeNotes, as one smaller array, and
 * interleaves the fresh notes back by position. `remember` keeps the bytes, piece views and notes
 * for the next call, and a failed split forgets them and decodes the whole file.
 */
#include "store/DiskNotes.h"

#include "platform/AtomicFile.h"
#include "store/SyncBase.h"

#include <cstring>

namespace nimbral {
namespace {

// A forward-only cursor over raw JSON bytes that looks only at whitespace, brackets, quotes and
// backslashes, never at values.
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

    // A byte-for-byte comparison, so only identical text matches, including the spacing inside an
    // element.
    bool skipIfNext(QByteArrayView text) {
        if (m_size - m_at < text.size() || std::memcmp(m_data + m_at, text.data(), size_t(text.size())) != 0)
            return false;
        m_at += text.size();
        return true;
    }

    // Moves past one object or array starting here, stepping over strings whole.
    bool skipNested() {
        // The first character must open a bracket, and the element ends when a closer brings the
        // depth back to zero; `{"a":[1]}` goes 1, 2, 1, 0.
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
        // Running out of bytes before the depth returns to zero means the element is cut off.
        return false;
    }

private:
    // Strings are most of a notes file (styled text, plain text), so the closing quote is searched
    // for with memchr rather than byte by byte.
    bool skipString() {
        // `m_at` must be on the opening quote; `start` is the first byte inside the string.
        const qsizetype start = ++m_at;
        while (true) {
            const void* quote = std::memchr(m_data + m_at, '"', size_t(m_size - m_at));
            // No quote left before the end means an unterminated string.
            if (!quote) return false;
            const qsizetype end = static_cast<const char*>(quote) - m_data;
            // A quote is escaped only when an odd number of backslashes precede it: before `\\"`
            // the two backslashes escape each other and the quote closes the string, while `\"`
            // keeps searching after it.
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

std::optional<QList<DiskNotes::Piece>> DiskNotes::split(QByteArrayView json,
                                                        const QList<QByteArrayView>& last) {
    Scanner scan(json);
    QList<Piece> pieces;
    pieces.reserve(last.size());
    scan.skipSpace();
    if (!scan.take('[')) return std::nullopt;
    scan.skipSpace();
    // An empty array `[]` gives an empty list rather than nothing.
    if (!scan.take(']')) {
        do {
            scan.skipSpace();
            const qsizetype start = scan.at();
            // A complete object ends where its text ends, so matching the old text is enough.
            const qsizetype position = pieces.size();
            // When `last` is empty or shorter than this array, every later element is found by
            // scanning.
            const bool same = position < last.size() && scan.skipIfNext(last[position]);
            // At an unmatched position, anything but an object rejects the whole split.
            if (!same && (!scan.peek('{') || !scan.skipNested())) return std::nullopt;
            pieces.append({json.sliced(start, scan.at() - start), same});
            scan.skipSpace();
        } while (scan.take(','));
        if (!scan.take(']')) return std::nullopt;
    }
    scan.skipSpace();
    // Any text after the closing bracket other than whitespace rejects the split.
    if (!scan.atEnd()) return std::nullopt;
    return pieces;
}

Decoded<QList<Note>> DiskNotes::decode(const QByteArray& bytes) {
    const auto pieces = split(bytes, m_lastPieces);
    if (!pieces) {
        // Without the shape of an array, the remembered state is dropped and NoteJson decodes the
        // whole file, reporting its own error if it fails.
        forget();
        return NoteJson::decodeNotes(bytes);
    }

    QList<const Note*> known;
    known.reserve(pieces->size());
    // `unknown` gathers the unmatched element texts, comma-separated; a size of 1 means only `[`
    // has been written so far.
    QByteArray unknown("[");
    for (qsizetype i = 0; i < pieces->size(); ++i) {
        known.append(this->known(i, (*pieces)[i]));
        if (known.last()) continue;
        if (unknown.size() > 1) unknown.append(',');
        unknown.append((*pieces)[i].text);
    }
    unknown.append(']');

    QList<Note> decoded;
    // A size of 2 is just `[]`: every note was known and nothing is parsed.
    if (unknown.size() > 2) {
        unknown.reserve(unknown.size() + AtomicFile::readPadding); // lets the parser work in place
        Decoded<QList<Note>> result = NoteJson::decodeNotes(unknown);
        // A decode error returns before `remember`, so the previous file stays the reference.
        if (!result.value) return result;
        decoded = std::move(*result.value);
    }
    QList<Note> notes;
    notes.reserve(pieces->size());
    auto next = decoded.begin();
    // The iterator advances once per null slot, relying on `decoded` holding one note per unknown
    // piece in append order; for known = [A, null, B, null], decoded[0] goes to slot 1 and
    // decoded[1] to slot 3.
    for (const Note* note : known)
        notes.append(note ? *note : std::move(*next++));
    // Only a file that decoded completely becomes the reference for the next call.
    remember(bytes, *pieces, notes);
    return {std::move(notes), {}};
}

// A piece matched at its position returns that note directly; any other is looked up by its full
// text, so a note that moved from position 3 to position 0 is still reused.
const Note* DiskNotes::known(qsizetype position, const Piece& piece) {
    if (piece.sameAsLast) return &m_lastNotes.at(position);
    if (m_lastPositions.isEmpty()) {
        m_lastPositions.reserve(m_lastPieces.size());
        // For duplicate texts, `insert` keeps the later position; both notes came from the same
        // text.
        for (qsizetype i = 0; i < m_lastPieces.size(); ++i)
            m_lastPositions.insert(Text{m_lastPieces[i]}, i);
    }
    const auto found = m_lastPositions.constFind(Text{piece.text});
    return found == m_lastPositions.cend() ? nullptr : &m_lastNotes.at(*found);
}

void DiskNotes::remember(const QByteArray& bytes, const QList<Piece>& pieces, const QList<Note>& notes) {
    m_lastFile = bytes; // shares the buffer, so the pieces stay valid
    m_lastPieces.clear();
    m_lastPieces.reserve(pieces.size());
    for (const Piece& piece : pieces)
        m_lastPieces.append(piece.text);
    m_lastNotes = notes;
    // Cleared because its keys view the old buffer and its values are old positions; `known`
    // rebuilds it when first needed.
    m_lastPositions.clear();
}

void DiskNotes::forget() {
    // With no pieces remembered, the next split matches nothing by position and `known` finds
    // nothing.
    remember({}, {}, {});
}

// Replaces a remembered note with the note SyncBase::equalCopy returns for it; only values change,
// so the indexes stay aligned with m_lastPieces.
void DiskNotes::share(const QHash<QUuid, const Note*>& current) {
    // Read before writing, so the list is copied only when some note actually changes hands.
    for (qsizetype i = 0; i < m_lastNotes.size(); ++i)
        if (const Note* same = SyncBase::equalCopy(m_lastNotes.at(i), current)) m_lastNotes[i] = *same;
}

} // namespace nimbral
