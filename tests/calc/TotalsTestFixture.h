// The casement of the worked example, shared by the calculation tests.
//
// Frame combinations 60, 100, 120 and 100 mm wide give the records 0-3 the widths 60, 100,
// 70 (120 - 100/2) and 50 (100/2) mm; Uf 1.5, 1.6, 1.7 and 1.7 W/m²K (record 3 takes the Uf of
// the third combination); psi 0.04 W/mK in all records; Ug 1.1. The two panes of the 1230 x
// 1480 reference window then give (PaneGeometryTest works them out):
//   areas   155 400, 246 000, 95 200, 69 000 mm²  -> frame area 565 600 of 1 820 400
//   lengths   2 330,   2 210,  1 360,  1 280 mm   -> glazing edge 7 180 mm
//   frame heat loss (155400·1.5 + 246000·1.6 + 95200·1.7 + 69000·1.7)·1e-6 = 0.90584 W/K
#pragma once

#include "calc/CalcState.h"
#include "calc/PaneGeometry.h"
#include "calc/Totals.h"

namespace daz::test {

inline CalcState CasementExample() {
    CalcState state;
    state.type = ProductType::Casement;
    SetReferenceSize(state.geometry, state.type);
    const double widthsMm[] = {60, 100, 70, 50};
    const double uf[] = {1.5, 1.6, 1.7, 1.7};
    for (size_t i = 0; i < 4; ++i) {
        state.records[i].widthMm = widthsMm[i];
        state.records[i].uf = uf[i];
    }
    for (FrameRecord& record : state.records)
        record.psi = 0.04;
    state.glassUgText = "1.1";
    state.glassGText = "0.5";
    state.airLeakageText = "0";
    state.gasketWidthText = "5";
    state.performanceDetermined = true;
    AddCasementPanes(state.records);
    CalculateTotals(state);
    return state;
}

}  // namespace daz::test
