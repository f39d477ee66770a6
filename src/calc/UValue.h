// Whole-product U value by the three methods: BR443/GGF at the reference size, BS EN 14351-1
// (a single-light window framed by the vent frame) and the Approved Document L oversize.
#pragma once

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

}  // namespace daz
