// The glazing-edge psi of a glass unit with the selected spacer bar: the spacer's double- or
// triple-glazing psi, plus an increment for panes thicker than 4 mm; 0.052 for "Crystal Units".
#pragma once

#include <string_view>

namespace daz {

inline constexpr double kCrystalUnitsPsi = 0.052;
inline constexpr double kDefaultSpacerPsi = 0.11;

// `spacerLine` is the selected spacer record ("name,supplier,psi[,triple psi]"), empty when none.
double GlassEdgePsi(std::string_view specification, std::string_view supplier,
                    std::string_view spacerLine);

}  // namespace daz
