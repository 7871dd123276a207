#include "store/NotesEncoder.h"

#include "model/NoteJson.h"

namespace nimbral {
namespace {

// Notes are written into buffers of this size: small enough that the allocator reuses freed memory
// for them rather than mapping fresh pages, large enough that the file is a few thousand pieces
// rather than one per note. A buffer takes no more notes once three quarters are used, so only a
// note bigger than the rest makes it grow.
constexpr qsizetype bufferBytes = 96 << 10;
constexpr qsizetype bufferFull = bufferBytes / 4 * 3;

// A stretch of the file inside one buffer: a kept one at `base`, or else the new one numbered `fresh`.
struct Span {
    const char* base = nullptr;
    qsizetype fresh = -1;
    qsizetype offset = 0;
    qsizetype length = 0;
};

// Extends the last span when the next note follows it in the same buffer, one comma apart.
void place(QList<Span>& spans, const Span& next) {
    if (!spans.isEmpty()) {
        Span& last = spans.last();
        if (last.base == next.base && last.fresh == next.fresh &&
            last.offset + last.length + 1 == next.offset) {
            last.length = next.offset + next.length - last.offset;
            return;
        }
    }
    spans.append(next);
}

// Appends to the last new buffer, or to a new one once it is full; notes in a buffer are joined by
// commas, as they stand in the file.
template <class Append> Span writeFresh(QList<QByteArray>& buffers, Append&& append) {
    if (buffers.isEmpty() || buffers.last().size() >= bufferFull) {
        buffers.append(QByteArray());
        buffers.last().reserve(bufferBytes);
    }
    QByteArray& buffer = buffers.last();
    if (!buffer.isEmpty()) buffer.append(',');
    const qsizetype offset = buffer.size();
    append(buffer);
    return {nullptr, buffers.size() - 1, offset, buffer.size() - offset};
}

} // namespace

QList<QByteArrayView> NotesEncoder::encode(const QList<Note>& notes) {
    const quint64 pass = ++m_pass;
    // Once a quarter of the kept JSON is outdated, every note moves into new buffers.
    const bool repack = m_staleBytes > m_liveBytes / 4;
    QList<QByteArray> fresh;
    QList<std::pair<QUuid, Span>> moved;
    QList<Span> spans;
    qsizetype live = 0, listed = 0, uncached = 0;
    for (const Note& note : notes) {
        const auto encode = [&note](QByteArray& out) { NoteJson::appendNote(out, note); };
        Entry& entry = m_cache[note.id];
        Span span;
        if (entry.pass == pass) {
            // A second note with the same id (possible in a file written elsewhere) is not cached.
            span = writeFresh(fresh, encode);
            uncached += span.length;
        } else {
            if (entry.buffer.isNull() || !(entry.note == note)) {
                m_staleBytes += entry.length;
                entry.note = note;
                span = writeFresh(fresh, encode);
            } else if (repack) {
                span = writeFresh(fresh, [&entry](QByteArray& out) {
                    out.append(entry.buffer.constData() + entry.offset, entry.length);
                });
            } else {
                span = {entry.buffer.constData(), -1, entry.offset, entry.length};
            }
            if (span.fresh >= 0) moved.append({note.id, span});
            entry.pass = pass;
            ++listed;
        }
        live += span.length;
        place(spans, span);
    }
    for (QByteArray& buffer : fresh)
        buffer.squeeze();
    for (const auto& [id, span] : moved) {
        Entry& entry = m_cache[id];
        entry.buffer = fresh[span.fresh];
        entry.offset = span.offset;
        entry.length = span.length;
    }
    if (repack) m_staleBytes = 0;
    m_staleBytes += uncached;
    // Notes that are gone leave the cache, so it never holds more entries than the list.
    if (m_cache.size() > listed)
        m_cache.removeIf([&](const auto& item) {
            if (item.value().pass == pass) return false;
            m_staleBytes += item.value().length;
            return true;
        });
    m_liveBytes = live;
    m_fresh = std::move(fresh);

    static constexpr char open[] = "[", comma[] = ",", close[] = "]";
    QList<QByteArrayView> pieces;
    pieces.reserve(spans.size() * 2 + 1);
    pieces.append(QByteArrayView(open, 1));
    for (const Span& span : spans) {
        if (pieces.size() > 1) pieces.append(QByteArrayView(comma, 1));
        const char* base = span.base ? span.base : m_fresh[span.fresh].constData();
        pieces.append(QByteArrayView(base + span.offset, span.length));
    }
    pieces.append(QByteArrayView(close, 1));
    return pieces;
}

} // namespace nimbral
