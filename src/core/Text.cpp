#include "core/Text.h"

#include <cstdint>
#include <cstring>

namespace daz {

namespace {
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}
}  // namespace

std::string_view TrimView(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string Trim(std::string_view s) {
    return std::string(TrimView(s));
}

std::string_view TrimLeftView(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b]))
        ++b;
    return s.substr(b);
}

std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

void ToUpperAnsiInto(std::string_view utf8, char* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    // Plain ASCII (most texts): loops without branches, which the compiler vectorises.
    unsigned char any = 0;
    for (size_t i = 0; i < n; ++i)
        any |= in[i];
    if (any < 0x80) {
        for (size_t i = 0; i < n; ++i) {
            const unsigned char c = in[i];
            out[i] = static_cast<char>(c - (static_cast<unsigned char>(c - 'a') < 26 ? 0x20 : 0));
        }
        return;
    }
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kHigh = 0x8080808080808080;
    for (size_t i = 0; i < n; ++i) {
        // Eight plain ASCII bytes at a time: the high bit of each byte marks "a" to "z" (no byte
        // carries into the next, as each is below 0x80), and 0x80 >> 2 is the 0x20 to take off.
        while (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, in + i, 8);
            if ((word & kHigh) != 0)
                break;
            const uint64_t fromA = word + (0x80 - 'a') * kOnes;
            const uint64_t pastZ = word + (0x80 - 'z' - 1) * kOnes;
            word -= (fromA & ~pastZ & kHigh) >> 2;
            std::memcpy(out + i, &word, 8);
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = in[i];
        if (c < 0x80) {
            out[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            continue;
        }
        // Both bytes of a pair are read before either is written, so `out` may be `utf8`.
        const unsigned char next = i + 1 < n ? in[i + 1] : 0;
        if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            out[i] = static_cast<char>(c);  // U+00E0..U+00FE without the division sign
            out[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        } else if (c == 0xC3 && next == 0xBF) {  // ÿ -> Ÿ (U+0178)
            out[i] = '\xC5';
            out[i + 1] = '\xB8';
            ++i;
        } else if (c == 0xC5 && (next == 0xA1 || next == 0x93 || next == 0xBE)) {
            out[i] = static_cast<char>(c);  // š -> Š, œ -> Œ, ž -> Ž
            out[i + 1] = static_cast<char>(next - 1);
            ++i;
        } else {
            out[i] = static_cast<char>(c);
        }
    }
}

std::string ToUpperAnsi(std::string_view utf8) {
    std::string out(utf8.size(), '\0');
    ToUpperAnsiInto(utf8, out.data());
    return out;
}

bool Contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() &&
           ToUpperAscii(text.substr(text.size() - tail.size())) == ToUpperAscii(tail);
}

}  // namespace daz
