/*
 * Writes an identifier as 36 upper-case hexadecimal characters in hyphenated groups and reads that
 * form back, in either case, through the 16 bytes in RFC 4122 order that QUuid converts from. Both
 * writers go through writeUuid, and the QString reader goes through the byte-string one.
 */
#include "model/Uuid.h"

namespace nimbral {
namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool isHyphenPosition(size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

void writeUuid(char* out, const QUuid& id) {
    // The fields laid out most significant byte first, the order the parser's fromRfc4122 reads
    // back.
    const unsigned char raw[16] = {
        uchar(id.data1 >> 24), uchar(id.data1 >> 16), uchar(id.data1 >> 8), uchar(id.data1),
        uchar(id.data2 >> 8),  uchar(id.data2),       uchar(id.data3 >> 8), uchar(id.data3),
        id.data4[0],           id.data4[1],           id.data4[2],          id.data4[3],
        id.data4[4],           id.data4[5],           id.data4[6],          id.data4[7]};
    size_t pos = 0;
    for (const unsigned char byte : raw) {
        // The hyphen goes in before a byte whose digits would start at 8, 13, 18 or 23: after four
        // bytes pos is 8, so the fifth byte's digits start at 9.
        if (isHyphenPosition(pos)) out[pos++] = '-';
        out[pos++] = hexDigits[byte >> 4];
        out[pos++] = hexDigits[byte & 0xF];
    }
}

void appendUuid(QByteArray& out, const QUuid& id) {
    // No terminator is written or needed: writeUuid fills exactly uuidLength characters and append
    // takes the length.
    char text[uuidLength];
    writeUuid(text, id);
    out.append(text, uuidLength);
}

QString uuidString(const QUuid& id) {
    QByteArray text;
    appendUuid(text, id);
    return QString::fromLatin1(text);
}

std::optional<QUuid> parseUuid(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    char raw[16];
    int byte = 0;
    // With the length fixed at 36 and hyphens required at their four places, every group has an
    // even number of digits, so text[i + 1] stays in range and exactly 16 bytes are filled.
    for (size_t i = 0; i < 36;) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        raw[byte++] = char(high << 4 | low);
        i += 2;
    }
    return QUuid::fromRfc4122(QByteArrayView(raw, 16));
}

std::optional<QUuid> parseUuid(const QString& text) {
    const QByteArray latin = text.toLatin1();
    return parseUuid(std::string_view(latin.constData(), size_t(latin.size())));
}

} // namespace nimbral
