/*
 * Implements the deterministic random source and the integer-to-text formatting. rngFor hashes a
 * key with FNV-1a, mixes in a fixed seed and steps once, and Rng::next is splitmix64, which
 * between and chance build on. decimal, roundTo and published share powerOfTen for the fixed unit,
 * and published applies roundTo before decimal.
 */
#include "Support.h"

#include <charconv>

namespace gen {

namespace {
constexpr std::uint64_t kSeed = 0x5DA7A5E7D0C0FFEEull;

// Multiplies by ten n times, so zero or negative n gives 1.
long powerOfTen(int n) {
    long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
}  // namespace

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

long Rng::between(long lo, long hi) {
    // Callers pass lo <= hi; between(-10, 10) gives span 21 and results from -10 to 10.
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<long>(next() % span);
}

bool Rng::chance(int percent) {
    // chance(85) is true for 85 of the 100 values 0..99, so 0 never passes and 100 always does.
    return between(0, 99) < percent;
}

Rng rngFor(std::string_view key) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    Rng rng(h ^ kSeed);
    rng.next();  // one step so that similar keys start far apart
    return rng;
}

std::string integer(long long value) {
    char buffer[24];
    // 24 bytes hold any long long, which needs at most 20 characters with its sign.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string zeroPadded(long value, int width) {
    std::string digits = integer(value);
    // Longer numbers are left as they are; 5 with width 3 becomes "005".
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// -1250 with 3 decimals gives magnitude 1250 and unit 1000, so "1" plus fraction "250", trimmed to
// "25": "-1.25".
std::string decimal(long value, int decimals) {
    const bool negative = value < 0;
    const long magnitude = negative ? -value : value;
    const long unit = powerOfTen(decimals);
    std::string text = negative ? "-" : "";
    text += integer(magnitude / unit);
    std::string fraction = decimals > 0 ? zeroPadded(magnitude % unit, decimals) : "";
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

long roundTo(long value, int decimals, int keep) {
    if (keep >= decimals)
        return value;
    const long step = powerOfTen(decimals - keep);
    const long magnitude = value < 0 ? -value : value;
    // 1234 with 3 decimals kept to 1 uses step 100, and (1234 + 50) / 100 * 100 = 1200.
    const long rounded = (magnitude + step / 2) / step * step;
    return value < 0 ? -rounded : rounded;
}

std::string published(long value, int decimals, int keep) {
    return decimal(roundTo(value, decimals, keep), decimals);
}

long clamp(long value, long lo, long hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

// An empty list gives an empty string, and the separator goes only between items.
std::string join(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += separator;
        text += items[i];
    }
    return text;
}

}  // namespace gen
