#pragma once

#include "platform/FileSource.h"

#include <QByteArray>
#include <QList>
#include <memory>

namespace nimbral {

// The bytes of a file about to be written, in order: bytes held here, and ranges of an earlier
// file that are copied from it by the kernel rather than held in memory. Neighbouring pieces of
// the same kind become one, which keeps the number of system calls of a write low.
class FilePieces {
public:
    FilePieces() = default;
    // All of `bytes`, held here.
    explicit FilePieces(QByteArray bytes);
    // Pieces that may copy ranges of `source`.
    explicit FilePieces(std::shared_ptr<const FileSource> source);

    void append(QByteArrayView bytes);
    // Appends what `fill` appends to the buffer it is handed.
    template <class Fill> void appendWith(Fill&& fill) {
        const qsizetype before = m_bytes.size();
        fill(m_bytes);
        addHeld(before, m_bytes.size() - before);
    }
    // Appends `length` bytes of the source from `offset`.
    void copy(qint64 offset, qint64 length);

    qint64 size() const { return m_size; }
    // How many separate pieces a write makes.
    qsizetype count() const { return m_pieces.size(); }
    // Writes every piece to `fd` at its current position. False with errno set on failure; ESTALE
    // when the source no longer holds the bytes it held, so that nothing else was copied.
    bool writeTo(int fd) const;

private:
    struct Piece {
        bool copied = false; // from the source, else held in m_bytes
        qint64 offset = 0;
        qint64 length = 0;
    };
    void addHeld(qint64 offset, qint64 length);

    std::shared_ptr<const FileSource> m_source;
    QByteArray m_bytes;
    QList<Piece> m_pieces;
    qint64 m_size = 0;
};

} // namespace nimbral
