#include "core/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/Lines.h"  // DAZ_LINES_SSE2

namespace daz {

namespace {

// Code points of bytes 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char32_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char EncodeCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Length of the leading run of ASCII bytes, which both directions copy unchanged. Checks
// sixty-four bytes at a time where the processor has SSE2 and eight otherwise (and for the rest):
// the dataset is almost all ASCII, and a save asks this of each section's whole text.
size_t AsciiRun(std::string_view s, size_t from) {
    size_t i = from;
#if DAZ_LINES_SSE2
    while (i + 64 <= s.size()) {
        const auto* p = reinterpret_cast<const __m128i*>(s.data() + i);
        const __m128i any =
            _mm_or_si128(_mm_or_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                         _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
        if (_mm_movemask_epi8(any) != 0)
            break;  // the words below find the byte
        i += 64;
    }
#endif
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    while (i + 8 <= s.size()) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & kHighBits)
            break;
        i += 8;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i - from;
}

}  // namespace

std::string DecodeCp1252(std::string_view bytes) {
    if (AsciiRun(bytes, 0) == bytes.size())
        return std::string(bytes);  // the common line: one exact allocation
    std::string out;
    out.reserve(DecodedCp1252Size(bytes));
    AppendDecodedCp1252(out, bytes);
    return out;
}

void AppendDecodedCp1252(std::string& out, std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t run = AsciiRun(bytes, i);
        out.append(bytes.substr(i, run));
        i += run;
        if (i == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes[i++]);
        if (b < 0xA0) {
            AppendUtf8(out, kHigh[b - 0x80]);
        } else {
            AppendUtf8(out, b);
        }
    }
}

size_t DecodedCp1252Size(std::string_view bytes) {
    size_t size = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t run = AsciiRun(bytes, i);
        size += run;
        i += run;
        if (i == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes[i++]);
        size += b >= 0xA0 || kHigh[b - 0x80] < 0x800 ? 2 : 3;
    }
    return size;
}

std::string EncodeCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendCp1252(out, utf8);
    return out;
}

bool IsAscii(std::string_view bytes) {
    return AsciiRun(bytes, 0) == bytes.size();
}

void AppendCp1252(std::string& out, std::string_view utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t run = AsciiRun(utf8, i);
        out.append(utf8.substr(i, run));
        i += run;
        if (i == utf8.size())
            break;
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back('?');
            ++i;
            continue;
        }
        if (i + static_cast<size_t>(extra) >= utf8.size()) {  // cut short at the end
            out.push_back('?');
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(EncodeCodePoint(cp));
        i += static_cast<size_t>(extra) + 1;
    }
}

}  // namespace daz
