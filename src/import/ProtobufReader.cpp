/*
 * Reads the fields of a protocol-buffer message one at a time. next() decodes the key and then the
 * value for its wire type, always advancing m_at. Any bad input sets m_failed through fail(), and
 * every later call to next() then returns false.
 */
#include "import/ProtobufReader.h"

namespace nimbral {

bool ProtobufReader::fail() {
    m_failed = true;
    return false;
}

bool ProtobufReader::readVarint(quint64& value) {
    value = 0;
    // Seven bits per byte, lowest group first: bytes 0x96 0x01 give 0x16 | 1 << 7 = 150. The loop
    // runs at most ten times, while the shift stays below 64.
    for (int shift = 0; shift < 64; shift += 7) {
        if (m_at >= m_bytes.size()) return fail();
        const auto byte = quint8(m_bytes[m_at++]);
        value |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return true;
    }
    return fail(); // more than ten bytes
}

bool ProtobufReader::next(Field& field) {
    if (m_failed || m_at >= m_bytes.size()) return false;
    quint64 key = 0;
    if (!readVarint(key)) return false;
    field = {};
    field.number = quint32(key >> 3);
    // A field number of 0 is rejected, and so is one above 2^29 − 1.
    if (field.number == 0 || key >> 3 > 0x1FFFFFFF) return fail();
    const auto fixed = [&](qsizetype size) {
        if (m_bytes.size() - m_at < size) return fail();
        for (qsizetype i = 0; i < size; ++i)
            field.varint |= quint64(quint8(m_bytes[m_at + i])) << (8 * i);
        m_at += size;
        return true;
    };
    switch (key & 7) {
    case 0:
        field.type = WireType::varint;
        return readVarint(field.varint);
    case 1:
        field.type = WireType::fixed64;
        return fixed(8);
    case 2: {
        field.type = WireType::bytes;
        quint64 length = 0;
        if (!readVarint(length)) return false;
        // The length is compared as unsigned, so a huge varint length fails here instead of
        // reaching sliced().
        if (length > quint64(m_bytes.size() - m_at)) return fail();
        field.bytes = m_bytes.sliced(m_at, qsizetype(length));
        m_at += qsizetype(length);
        return true;
    }
    case 5:
        field.type = WireType::fixed32;
        return fixed(4);
    default: // groups and unknown wire types
        return fail();
    }
}

} // namespace nimbral
