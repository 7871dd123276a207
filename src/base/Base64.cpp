#include "base/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace nimbral::Base64 {
namespace {

// One table per position in a group of four characters, each holding the character's six bits
// already shifted into place, so a group decodes with four lookups and three ORs. Invalid
// characters carry a bit above the 24 a group fills, which survives the ORs.
constexpr std::uint32_t invalid = 0x01000000;

constexpr std::array<std::uint32_t, 256> makeTable(int shift) {
    std::array<std::uint32_t, 256> table{};
    table.fill(invalid);
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = std::uint32_t(i) << shift;
    return table;
}

constexpr auto table0 = makeTable(18);
constexpr auto table1 = makeTable(12);
constexpr auto table2 = makeTable(6);
constexpr auto table3 = makeTable(0);

inline std::uint32_t group(const unsigned char* in) {
    return table0[in[0]] | table1[in[1]] | table2[in[2]] | table3[in[3]];
}

} // namespace

std::optional<QByteArray> decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t groups = text.size() / 4;
    const size_t size = groups * 3 - padding;
    // One spare byte lets every full group be stored as a whole 32-bit word.
    QByteArray bytes(qsizetype(size + 1), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());

    const size_t fullGroups = padding ? groups - 1 : groups;
    std::uint32_t seen = 0;
    for (size_t g = 0; g < fullGroups; ++g, in += 4, out += 3) {
        const std::uint32_t triple = group(in);
        seen |= triple;
        const std::uint32_t bigEndian = __builtin_bswap32(triple << 8);
        std::memcpy(out, &bigEndian, 4);
    }
    if (seen & invalid) return std::nullopt;
    if (padding) {
        const std::uint32_t triple = table0[in[0]] | table1[in[1]] | (padding == 1 ? table2[in[2]] : 0);
        if (triple & invalid) return std::nullopt;
        *out++ = static_cast<unsigned char>(triple >> 16);
        if (padding == 1) *out++ = static_cast<unsigned char>(triple >> 8);
    }
    bytes.truncate(qsizetype(size));
    return bytes;
}

} // namespace nimbral::Base64
