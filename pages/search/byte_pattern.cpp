/*
 * Finds a run of bytes in a text that is followed by readable padding. The constructor keeps the
 * pattern with eight zero bytes after it, notes how rare its rarest byte is, and picks two probe
 * offsets. find handles an empty or one-byte pattern directly. Otherwise it keeps only the places
 * where both probe bytes match, checking 32 or 16 places at a time with AVX2 or SSE2, or one place
 * at a time where those are not built in. holdsAt then confirms each such place against the whole
 * pattern.
 */
#include "pages/search/byte_pattern.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KANAMEDA_X86_64 1
#endif

namespace kanameda::search {

namespace {

quint64 load64(const char *p)
{
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// A pattern as the search loops use it.
struct Probe
{
    const char *pattern;
    qsizetype size;
    int offset1;
    int offset2;

    // A pattern of up to eight bytes is compared as one word: the padding after the text and
    // after the pattern make the load safe, and the mask leaves out what follows the pattern.
    bool holdsAt(const char *p) const
    {
        if (size <= 8) {
            // A shift by 64 bits is undefined, so eight bytes take the all-ones mask directly; for
            // a size of 3 the mask is 0xFFFFFF, the low three bytes of the loaded word.
            const quint64 mask = size == 8 ? ~quint64(0) : (quint64(1) << (8 * size)) - 1;
            return ((load64(p) ^ load64(pattern)) & mask) == 0;
        }
        return std::memcmp(p, pattern, size_t(size)) == 0;
    }

    const char *findScalar(const char *from, const char *last) const
    {
        // Testing the two probe bytes first rejects most places with two byte loads before the
        // full comparison.
        for (const char *p = from; p <= last; ++p) {
            if (p[offset1] == pattern[offset1] && p[offset2] == pattern[offset2] && holdsAt(p))
                return p;
        }
        return nullptr;
    }

    // Tests the places p + bit for every bit set in mask; places past last are left out.
    const char *firstHolding(const char *p, unsigned mask, const char *last) const
    {
        while (mask != 0) {
            // The lowest set bit is the earliest place. Bits rise in order, so once one place
            // passes last, every later one does too.
            const char *candidate = p + __builtin_ctz(mask);
            if (candidate > last)
                return nullptr;
            if (holdsAt(candidate))
                return candidate;
            // Clears the lowest set bit, so a mask of 0b1010 tests p + 1 and then p + 3.
            mask &= mask - 1;
        }
        return nullptr;
    }
};

#ifdef KANAMEDA_X86_64

// Loads reach p + offset2 + 15 with p <= last: within the padding after the text.
const char *findSse2(const Probe &probe, const char *from, const char *last)
{
    const __m128i byte1 = _mm_set1_epi8(probe.pattern[probe.offset1]);
    const __m128i byte2 = _mm_set1_epi8(probe.pattern[probe.offset2]);
    for (const char *p = from; p <= last; p += 16) {
        const __m128i at1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + probe.offset1));
        const __m128i at2 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + probe.offset2));
        // Bit i is set when place p + i holds both probe bytes at their offsets. A block may run
        // past last; firstHolding leaves those places out.
        const unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(at1, byte1), _mm_cmpeq_epi8(at2, byte2))));
        if (mask != 0) {
            if (const char *found = probe.firstHolding(p, mask, last))
                return found;
        }
    }
    return nullptr;
}

__attribute__((target("avx2"))) const char *findAvx2(const Probe &probe, const char *from, const char *last)
{
    const __m256i byte1 = _mm256_set1_epi8(probe.pattern[probe.offset1]);
    const __m256i byte2 = _mm256_set1_epi8(probe.pattern[probe.offset2]);
    for (const char *p = from; p <= last; p += 32) {
        const __m256i at1 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + probe.offset1));
        const __m256i at2 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + probe.offset2));
        const unsigned mask = unsigned(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(at1, byte1), _mm256_cmpeq_epi8(at2, byte2))));
        if (mask != 0) {
            if (const char *found = probe.firstHolding(p, mask, last))
                return found;
        }
    }
    return nullptr;
}

bool hasAvx2()
{
    // The static is set up once, on first call, and is then shared by every search.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

#endif

} // namespace

BytePattern::BytePattern(const QByteArray &bytes, const ByteCounts *counts)
    : m_bytes(bytes), m_size(bytes.size())
{
    m_bytes.append(8, '\0');
    if (counts) {
        // Starts at the largest value so the first count becomes the minimum; an empty pattern
        // keeps that largest value.
        m_rarity = ~quint64(0);
        for (qsizetype i = 0; i < m_size; ++i)
            m_rarity = std::min(m_rarity, (*counts)[static_cast<unsigned char>(bytes[i])]);
    }
    if (m_size < 2)
        return;
    m_probe2 = int(m_size - 1);
    if (!counts)
        return;
    // The two rarest bytes at different offsets; the first and last byte when nothing is rarer.
    std::vector<int> offsets(static_cast<size_t>(m_size));
    std::iota(offsets.begin(), offsets.end(), 0);
    const auto countAt = [&](int offset) { return (*counts)[static_cast<unsigned char>(bytes[offset])]; };
    // Ties keep their offset order, so the lower offset wins. For "abca" with counts a=100, b=5,
    // c=7, the order is 1, 2, 0, 3 and the probes are 1 and 2.
    std::stable_sort(offsets.begin(), offsets.end(), [&](int a, int b) { return countAt(a) < countAt(b); });
    m_probe1 = std::min(offsets[0], offsets[1]);
    m_probe2 = std::max(offsets[0], offsets[1]);
}

const char *BytePattern::find(const char *from, const char *end) const
{
    // An empty pattern matches at from; a range shorter than the pattern holds no match.
    if (m_size == 0 || end - from < m_size)
        return m_size == 0 ? from : end;
    if (m_size == 1) {
        const void *found = std::memchr(from, m_bytes[0], size_t(end - from));
        return found ? static_cast<const char *>(found) : end;
    }
    const Probe probe{m_bytes.constData(), m_size, m_probe1, m_probe2};
    // The last place where the whole pattern still fits: with 10 bytes and a size of 4, last is
    // from + 6.
    const char *last = end - m_size;
#ifdef KANAMEDA_X86_64
    const char *found = hasAvx2() ? findAvx2(probe, from, last) : findSse2(probe, from, last);
#else
    const char *found = probe.findScalar(from, last);
#endif
    return found ? found : end;
}

} // namespace kanameda::search
