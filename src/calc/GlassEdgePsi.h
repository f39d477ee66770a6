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

// The same in two steps, for callers that rate many glasses with one spacer (the glass grid):
// what the psi needs from the glass and from the spacer record, each read once.
struct GlassEdgeInput {
    bool crystalUnits = false;  // supplier exactly "Crystal Units": fixed psi
    bool triple = false;        // the make-up has a fifth (third pane) number
    // Pane thicknesses rounded up to whole millimetres; 4 when the make-up does not give them.
    double firstPaneWholeMm = 4;
    double lastPaneWholeMm = 4;
};

struct SpacerPsi {
    double doubleGlazing = kDefaultSpacerPsi;  // W/mK
    double tripleGlazing = kDefaultSpacerPsi;  // the double-glazing psi when the record has none
};

GlassEdgeInput ReadGlassEdgeInput(std::string_view specification, std::string_view supplier);
SpacerPsi ReadSpacerPsi(std::string_view spacerLine);
double GlassEdgePsi(const GlassEdgeInput& glass, const SpacerPsi& spacer);

}  // namespace daz
