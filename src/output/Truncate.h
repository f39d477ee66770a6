// Device coordinates from computed ones: truncated toward zero, as every drawing coordinate is,
// and kept inside the int range so that numbers from outside data (a sight width of 1e300 in the
// dataset) cannot overflow the conversion.
#pragma once

#include <cmath>
#include <limits>

namespace daz {

inline int TruncateToInt(double value) {
    constexpr double kLimit = 1e9;  // far beyond any page, well inside int
    if (std::isnan(value))
        return 0;
    if (value > kLimit)
        return static_cast<int>(kLimit);
    if (value < -kLimit)
        return static_cast<int>(-kLimit);
    return static_cast<int>(std::trunc(value));
}

}  // namespace daz
