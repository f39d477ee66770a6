// The texts of a rated product's figures, one function per figure, for every document that shows
// them: the result on screen, the rating label, the report and the stationery label. Each figure
// is rounded once, half away from zero, from the value the calculation gives, so that no two
// documents of one product can disagree on a digit. (The U value text is UValueText, the band
// RatingBandText, both of the calculation.)
#pragma once

#include <string>

namespace daz {

// The rating, kWh/m²/year, to one decimal: -83.25 gives "-83.3".
std::string RatingText(double rating);
// The rating as the labels print it: RatingText with "+" in front when the rating is above 0.
std::string SignedRatingText(double rating);
// The window's solar factor g to two decimals.
std::string WindowGText(double gWindow);
// The air leakage heat-loss term of the rating formula (air leakage x 0.0165 x 2.54, W/m²K) to
// two decimals: what the labels show on their air leakage row.
std::string AirLeakageTermText(double airLeakage);

// The marker a label's g and air leakage inputs carry when the figure does not apply (a doorset
// drawn from its result boxes, a door without glass).
inline constexpr double kFigureNotApplicable = -99;
bool FigureApplies(double value);

}  // namespace daz
