// Rating one glass of the list against the current frame, as each row of the glass grid shows
// it, and the key that sorts the list by rating.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/CalcState.h"

namespace daz {

struct GlassRowResult {
    double psi = 0;
    double uBr443 = 0;
    double uEn14351 = 0;
    double uDocL = 0;
    double rating = 0;
    std::string_view band;  // RatingBandText of the rating
    // As the grid shows them: band or "npd"; the U of the state's method ("0.00" below 1,
    // "0.0" from 1) or "npd"; psi "0.000".
    std::string shownBand;
    std::string shownU;
    std::string shownPsi;
};

// Nothing while the window area is 0. Sets performanceDetermined in vertical slider mode, as
// painting a row does.
std::optional<GlassRowResult> RateGlassRow(CalcState& state, std::string_view glassLine,
                                           std::string_view spacerLine);

// DAZ of the glass for sorting: U from the frame heat loss without the panel split; 0 while the
// window area is 0.
double RatingSortKey(const CalcState& state, std::string_view glassLine,
                     std::string_view spacerLine);

}  // namespace daz
