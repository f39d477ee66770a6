// The rating label: a 360 x 550 unit label (one unit = one pixel of the picture) with the band
// chart and marker, the product's frame and glazing description, the rating, the U value, the
// window g value, the air leakage term and the manufacturer. A doorset's label names the doorset
// in its captions. Every text is measured and made smaller where it would not fit its place, so
// that no text runs into another or across the right-hand column's border with any font.
#pragma once

#include <string>
#include <string_view>

#include "calc/LabelInputs.h"
#include "output/Canvas.h"

namespace daz {

// The picture the rating label is drawn on; the label itself is 360 x 550 inside it.
inline constexpr int kRatingLabelPictureWidth = 381;
inline constexpr int kRatingLabelPictureHeight = 566;

// What the label needs besides the request: whether a doorset is rated (the captions name the
// doorset, the small print its regulation), the solar gain that picks the band thresholds, the
// manufacturer's name.
struct RatingLabelContext {
    bool doorsetRating = false;
    int solarGain = 1;
    std::string manufacturer;
    std::string fingerprint;  // small print at the foot of the label, "" for none
};

// What the last drawn label shows, kept for the label printed on stationery.
struct LabelState {
    std::string LabelText1;  // header1 + " " + header2
    std::string LabelText2;  // header3 + " " + header4
    // The glazing line when the rating is valid and the product has glass texts, else "".
    std::string LabelText3;
    double LabelRating = 999;
    double LabelU = 0;
    double LabelG = -99;
    double LabelAirLeakage = -99;
};

// A rating the label shows: not -9999, below 100 and above -900 (999, "not computed", is not).
bool RatingIsValid(double rating);

// What the label shows for `request`, without drawing it: the state the stationery print reads.
LabelState RatingLabelStateOf(const LabelInputs& request);

// What the label shows in place of an invalid rating.
inline constexpr std::string_view kLabelNotAvailable = "Not available";

// Draws the label at the top-left of the canvas and returns what it shows. An invalid rating
// leaves out the marker, the glazing line, the values and the manufacturer, and shows
// kLabelNotAvailable in place of the rating. A g or air leakage input of kFigureNotApplicable
// leaves out that row (a door without glass has no g).
LabelState DrawRatingLabel(Canvas& canvas, const LabelInputs& request,
                           const RatingLabelContext& context);

}  // namespace daz
