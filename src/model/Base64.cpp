/*
 * Decodes standard padded Base64 using a lookup table built at compile time. Full groups of four
 * characters become three bytes; a padded last group becomes one or two.
 */
#include "model/Base64.h"

#include <array>

namespace nimbral::Base64 {
namespace {

// Each alphabet character maps to its 6-bit value and every other byte maps to −1, including '='.
constexpr std::array<signed char, 256> makeTable() {
    std::array<signed char, 256> table{};
    table.fill(-1);
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return table;
}

constexpr auto table = makeTable();

} // namespace

std::optional<QByteArray> decode(std::string_view text) {
    // Only lengths that are a multiple of 4 are accepted, so unpadded text or text containing line
    // breaks fails. Empty text decodes to an empty array.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t groups = text.size() / 4;
    // Each group gives 3 bytes minus the padding: 8 characters ending in "==" give 2 × 3 − 2 = 4
    // bytes.
    QByteArray bytes(qsizetype(groups * 3 - padding), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());

    const size_t fullGroups = padding ? groups - 1 : groups;
    for (size_t g = 0; g < fullGroups; ++g, in += 4) {
        const int a = table[in[0]], b = table[in[1]], c = table[in[2]], d = table[in[3]];
        // The OR of the four values is negative exactly when one of them is −1. One test therefore
        // rejects any character outside the alphabet, including '=' inside a full group.
        if ((a | b | c | d) < 0) return std::nullopt;
        const unsigned triple = unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6 | unsigned(d);
        *out++ = static_cast<unsigned char>(triple >> 16);
        *out++ = static_cast<unsigned char>(triple >> 8);
        *out++ = static_cast<unsigned char>(triple);
    }
    if (padding) {
        const int a = table[in[0]], b = table[in[1]];
        // With two padding characters, the third character is the first '=' and is not looked up.
        const int c = padding == 1 ? table[in[2]] : 0;
        if ((a | b | c) < 0) return std::nullopt;
        const unsigned triple = unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6;
        *out++ = static_cast<unsigned char>(triple >> 16);
        if (padding == 1) *out++ = static_cast<unsigned char>(triple >> 8);
    }
    return bytes;
}

} // namespace nimbral::Base64
