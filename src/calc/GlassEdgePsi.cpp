// Glazing-edge psi of a glass unit: the spacer bar's psi (its triple-glazing value for a unit of
// three panes), raised for panes thicker than the standard 4 mm: 0.001 W/mK per whole
// millimetre over 4 of the first pane, 0.002 W/mK per millimetre of the last pane.
#include "calc/GlassEdgePsi.h"

#include <cmath>

#include "calc/MakeUp.h"
#include "core/Fields.h"

namespace daz {

namespace {

constexpr double kStandardPaneMm = 4;

}  // namespace

GlassEdgeInput ReadGlassEdgeInput(std::string_view specification, std::string_view supplier) {
    GlassEdgeInput glass;
    glass.crystalUnits = supplier == "Crystal Units";
    const MakeUpView makeUp = ParseMakeUpView(specification);
    glass.triple = makeUp.triple;
    // Whole millimetres, rounded up: a 4.5 mm pane counts as 5.
    glass.firstPaneWholeMm = std::ceil(FirstPaneMm(makeUp).value_or(kStandardPaneMm));
    glass.lastPaneWholeMm = std::ceil(LastPaneMm(makeUp).value_or(kStandardPaneMm));
    return glass;
}

SpacerPsi ReadSpacerPsi(std::string_view spacerLine) {
    // The lenient field reader gives field 2 again when a record has no field 3.
    return {ReadNumber(FieldAt(spacerLine, 2), kDefaultSpacerPsi),
            ReadNumber(FieldAt(spacerLine, 3), kDefaultSpacerPsi)};
}

double GlassEdgePsi(const GlassEdgeInput& glass, const SpacerPsi& spacer) {
    if (glass.crystalUnits)
        return kCrystalUnitsPsi;
    double psi = glass.triple ? spacer.tripleGlazing : spacer.doubleGlazing;
    if (glass.firstPaneWholeMm > kStandardPaneMm)
        psi += (glass.firstPaneWholeMm - kStandardPaneMm) * 0.001;
    if (glass.lastPaneWholeMm > kStandardPaneMm)
        psi += (glass.lastPaneWholeMm - kStandardPaneMm) * 0.002;
    return psi;
}

double GlassEdgePsi(std::string_view specification, std::string_view supplier,
                    std::string_view spacerLine) {
    return GlassEdgePsi(ReadGlassEdgeInput(specification, supplier), ReadSpacerPsi(spacerLine));
}

}  // namespace daz
