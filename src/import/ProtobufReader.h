#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace nimbral {

// Walks the fields of one protocol-buffer message. Every length is checked against the bytes
// left, so damaged input ends the walk with `failed()` instead of reading past the buffer. A
// nested message is read with a reader of its own over the field's bytes.
class ProtobufReader {
public:
    enum class WireType { varint = 0, fixed64 = 1, bytes = 2, fixed32 = 5 };

    struct Field {
        quint32 number = 0;
        WireType type = WireType::varint;
        quint64 varint = 0;   // varint, fixed32 and fixed64 values
        QByteArrayView bytes; // length-delimited values
    };

    explicit ProtobufReader(QByteArrayView bytes)
        : m_bytes(bytes) {}

    // Reads the next field; false at the end of the message or on damaged input.
    bool next(Field& field);
    bool failed() const { return m_failed; }

private:
    bool readVarint(quint64& value);
    bool fail();

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_failed = false;
};

} // namespace nimbral
