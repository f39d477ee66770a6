// Building blocks of the sample dataset generator: a portable random source and
// number formatting that does not depend on the C library or the locale.
//
// Every number the generator writes is held as an integer count of a fixed unit
// (Uf in mW/m2K, widths in tenths of a millimetre, g in ten-thousandths), so no
// floating-point rounding can make two platforms write different bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gen {

using Lines = std::vector<std::string>;

// splitmix64. The standard distributions are free to differ between library
// implementations; this one gives the same sequence everywhere.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform integer in [lo, hi]; modulo bias is irrelevant for sample data.
    long between(long lo, long hi);
    bool chance(int percent);

  private:
    std::uint64_t state_;
};

// A generator seeded from a text key (FNV-1a of the key mixed with a fixed seed).
// Values are drawn per record from the record's own key, so a record reads the
// same whatever was generated before it, and a scaled-up file keeps the scale-1
// content unchanged.
Rng rngFor(std::string_view key);

// Decimal text of an integer: "1234" with decimals 2 gives "12.34". Always a
// digit before the point, no exponent, trailing zeros dropped ("0.0685", "1.2",
// "2", "-0.5").
std::string decimal(long value, int decimals);

// `value` (with `decimals` decimals) rounded half away from zero to `keep`
// decimals, still expressed with `decimals` decimals: round(11987, 4, 2) = 12000.
long roundTo(long value, int decimals, int keep);

// decimal(roundTo(value, decimals, keep), decimals).
std::string published(long value, int decimals, int keep);

long clamp(long value, long lo, long hi);

std::string integer(long long value);
std::string zeroPadded(long value, int width);

std::string join(const std::vector<std::string>& items, std::string_view separator);

}  // namespace gen
