// Whole-product U value by the three methods: BR443/GGF at the reference size, BS EN 14351-1
// (a single-light window framed by the vent frame) and the Approved Document L oversize.
#pragma once

#include <string>

#include "calc/CalcState.h"

namespace daz {

// From the totals (CalculateTotals must have run): meanUf·ff + Ug·gf + psi·ed + panel terms.
double UValueBR443(const CalcState& state, double ugWPerM2K, double psiWPerMK);
// Casement family only; every other type gives the BR443 value.
double UValueEN14351(const CalcState& state, double ugWPerM2K, double psiWPerMK);
// UValueAtSize at the type's Doc L size; 0 for a type without area formulas.
double UValueDocL(const CalcState& state, double ugWPerM2K, double psiWPerMK);
// The U value of the product at another size, from the record widths and Uf; 0 when a required
// width is not above 0. Lock boxes are 254 mm long.
double UValueAtSize(const CalcState& state, double ugWPerM2K, double psiWPerMK, double widthMm,
                    double heightMm);

// The U value of a method.
double UValueByMethod(const CalcState& state, UMethod method, double ugWPerM2K, double psiWPerMK);

// UValueAtSize in two steps for callers that rate many glasses against one frame: the frame's
// share at the size depends only on the records, so it can be worked out once.
struct FrameAtSize {
    double windowAreaM2 = 0;
    double frameAreaM2 = 0;         // 0: the type has no area formulas or a required width is 0
    double frameHeatLossWPerK = 0;  // Σ area·Uf
    double edgeLengthMm = 0;        // glazing-edge length at the size
};
FrameAtSize FrameAtSizeOf(const CalcState& state, double widthMm, double heightMm);
FrameAtSize FrameAtDocLSize(const CalcState& state);
double UValueAtSize(const CalcState& state, const FrameAtSize& frame, double ugWPerM2K,
                    double psiWPerMK);

// A U value as the glass grid and the report show it: "0.00" below 1, "0.0" from 1 up
// (0.999 -> "1.00", 1 -> "1.0").
std::string UValueText(double uWPerM2K);

}  // namespace daz
