#include "output/FigureTexts.h"

#include "core/FormatFloat.h"

namespace daz {

std::string RatingText(double rating) {
    return FormatFloat(rating, "0.0");
}

std::string SignedRatingText(double rating) {
    std::string text = RatingText(rating);
    return rating > 0 ? "+" + text : text;
}

std::string WindowGText(double gWindow) {
    return FormatFloat(gWindow, "0.00");
}

std::string AirLeakageTermText(double airLeakage) {
    return FormatFloat(airLeakage * 0.0165 * 2.54, "0.00");
}

bool FigureApplies(double value) {
    return value != kFigureNotApplicable;
}

}  // namespace daz
