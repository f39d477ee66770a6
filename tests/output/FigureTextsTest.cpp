#include "output/FigureTexts.h"

#include <gtest/gtest.h>

#include "calc/UValue.h"

namespace daz {
namespace {

// Half away from zero on both sides of zero, and from the value the calculation gives: a value
// whose nearest double lies just below the half (17.65, 0.995) still counts as the half.
TEST(FigureTexts, RoundHalfAwayFromZero) {
    const struct {
        double rating;
        const char* text;
        const char* signedText;
    } ratings[] = {
        {-83.25, "-83.3", "-83.3"}, {-83.24, "-83.2", "-83.2"}, {17.65, "17.7", "+17.7"},
        {17.64, "17.6", "+17.6"},   {-10.05, "-10.1", "-10.1"}, {0.04, "0.0", "+0.0"},
        {-0.04, "0.0", "0.0"},      {0, "0.0", "0.0"},          {-0.05, "-0.1", "-0.1"},
    };
    for (const auto& r : ratings) {
        EXPECT_EQ(RatingText(r.rating), r.text) << r.rating;
        EXPECT_EQ(SignedRatingText(r.rating), r.signedText) << r.rating;
    }
    EXPECT_EQ(WindowGText(0.455), "0.46");
    EXPECT_EQ(WindowGText(0.4549), "0.45");
    EXPECT_EQ(AirLeakageTermText(0.5), "0.02");  // 0.5 x 0.0165 x 2.54 = 0.0210
    EXPECT_EQ(AirLeakageTermText(3), "0.13");    // 0.1257
    // The U value: two decimals below 1, one from 1 up, even where 0.995 rounds up to 1.00.
    EXPECT_EQ(UValueText(0.995), "1.00");
    EXPECT_EQ(UValueText(0.99), "0.99");
    EXPECT_EQ(UValueText(1.0), "1.0");
    EXPECT_EQ(UValueText(1.45), "1.5");
    EXPECT_FALSE(FigureApplies(kFigureNotApplicable));
    EXPECT_TRUE(FigureApplies(0));
}

}  // namespace
}  // namespace daz
