#include "store/ContainsBytes.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nimbral {
namespace {

bool plainContains(const char* text, qsizetype size, QByteArrayView needle) {
    return memmem(text, size_t(size), needle.data(), size_t(needle.size())) != nullptr;
}

#if defined(__x86_64__)
// Tests 32 starts a step for the needle's first byte there and its last byte at its distance, and
// compares the rest only at starts with both; `done` says how far the starts tested reach.
__attribute__((target("avx2"))) bool startsContain(QByteArrayView text, QByteArrayView needle,
                                                   qsizetype& done) {
    const __m256i first = _mm256_set1_epi8(needle.front());
    const __m256i last = _mm256_set1_epi8(needle.back());
    const qsizetype lastAt = needle.size() - 1;
    for (; done + lastAt + 32 <= text.size(); done += 32) {
        const char* at = text.data() + done;
        const __m256i starts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        const __m256i ends = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + lastAt));
        auto candidates = unsigned(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(starts, first), _mm256_cmpeq_epi8(ends, last))));
        for (; candidates != 0; candidates &= candidates - 1) {
            const char* start = at + std::countr_zero(candidates);
            if (std::memcmp(start + 1, needle.data() + 1, size_t(needle.size() - 2)) == 0) return true;
        }
    }
    return false;
}

const bool hasWideRegisters = [] {
    __builtin_cpu_init(); // may run before the C library has asked the processor
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

} // namespace

bool containsBytes(QByteArrayView text, QByteArrayView needle) {
    if (needle.size() < 2 || needle.size() > text.size())
        return needle.isEmpty() || plainContains(text.data(), text.size(), needle);
    qsizetype done = 0;
#if defined(__x86_64__)
    if (hasWideRegisters && startsContain(text, needle, done)) return true;
#endif
    // The last starts, fewer than one step's worth, or all of them without the wide registers.
    return plainContains(text.data() + done, text.size() - done, needle);
}

} // namespace nimbral
