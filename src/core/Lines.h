// Text <-> line lists. A CR, an LF or a CR LF ends a line; a final line without an ending still
// counts, and a final ending adds no empty line.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define DAZ_LINES_SSE2 1
#else
#define DAZ_LINES_SSE2 0
#endif

namespace daz {

using LineList = std::vector<std::string>;

LineList SplitLines(std::string_view text);

// The first CR or LF in [p, end), or end. Sets `high` when a byte before it is 0x80 or above,
// so a caller learns whether the line is plain ASCII from the same look at its bytes. Reads
// sixteen bytes at a time where the processor has SSE2 and eight otherwise (and for the rest of
// a line): a line of the dataset is some fifty bytes, so a call per line to a library search
// costs more in its start than in its scan.
inline const char* FindLineEnd(const char* p, const char* end, bool& high) {
#if DAZ_LINES_SSE2
    {
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        __m128i seen = _mm_setzero_si128();
        while (end - p >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const auto ends = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
            if (ends != 0) {
                const int at = std::countr_zero(ends);
                const auto before =
                    static_cast<unsigned>(_mm_movemask_epi8(chunk)) & ((1U << at) - 1);
                high = high || before != 0 || _mm_movemask_epi8(seen) != 0;
                return p + at;
            }
            seen = _mm_or_si128(seen, chunk);
            p += 16;
        }
        high = high || _mm_movemask_epi8(seen) != 0;
    }
#endif
    uint64_t seen = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        constexpr uint64_t kHighBits = 0x8080808080808080ULL;
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            // A byte's high bit is set in `ends` where the byte is CR or LF; bits above the
            // first such byte may be set wrongly, so only the lowest is read.
            const uint64_t cr = word ^ (kOnes * '\r');
            const uint64_t lf = word ^ (kOnes * '\n');
            const uint64_t ends = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighBits;
            if (ends != 0) {
                const int at = std::countr_zero(ends) / 8;
                seen |= word & ((uint64_t{1} << (8 * at)) - 1);
                high = high || (seen & kHighBits) != 0;
                return p + at;
            }
            seen |= word;
            p += 8;
        }
        seen &= kHighBits;
    }
    for (; p < end; ++p) {
        if (*p == '\r' || *p == '\n')
            break;
        seen |= static_cast<unsigned char>(*p) & 0x80U;
    }
    high = high || seen != 0;
    return p;
}

// Calls add(line, high) for each line of `text`, `high` telling whether the line has a byte of
// 0x80 or above. Lines end at CR, LF or CR LF. Every byte is looked at once, whatever the
// endings.
template <typename Add>
void ForEachLineMarked(std::string_view text, Add&& add) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        bool high = false;
        const char* const q = FindLineEnd(p, end, high);
        add(std::string_view(p, static_cast<size_t>(q - p)), high);
        if (q == end)
            break;
        p = q + ((*q == '\r' && q + 1 < end && q[1] == '\n') ? 2 : 1);
    }
}

// Calls add(line) for each line of `text`, as ForEachLineMarked.
template <typename Add>
void ForEachLine(std::string_view text, Add&& add) {
    ForEachLineMarked(text, [&](std::string_view line, bool) { add(line); });
}

// SplitLines of Windows-1252 bytes, each line decoded to UTF-8 (one pass, no copy of the text).
LineList SplitCp1252Lines(std::string_view bytes);

// Each line followed by CR LF, as every file the program writes ends its lines.
std::string JoinLinesCrlf(const LineList& lines);

}  // namespace daz
