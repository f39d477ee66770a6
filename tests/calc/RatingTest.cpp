/*
 * Checks the rating arithmetic step by step: the gasket share of the reference area, the rating
 * formula built from U, g, frame fraction, air leakage and that share, the band a rating falls in
 * on the window or door scale, and the choice of scale from the solar gain flag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/Rating.h"

namespace daz {
namespace {

TEST(GasketFraction, EdgeTimesGasketOverTheReferenceArea) {
    // 7.18 m x 0.005 m / 1.8204 m² = 0.0359 / 1.8204
    EXPECT_NEAR(GasketFraction(7180, 5), 0.019721, 5e-7);
    // A gasket width of zero gives no gasket share at all.
    EXPECT_EQ(GasketFraction(7180, 0), 0);  // low profile gaskets
}

TEST(WindowRating, Formula) {
    struct Case {
        const char* source;
        double u, g, f, al, gf;
        int solarGain;
        double rating;
    };
    // solarGain multiplies the solar term, so 0 leaves only the heat-loss term; al is taken
    // 0.04191 times, as the worked sums show.
    const Case cases[] = {
        // Worked casement: (1 - 0.3107 - 0.019721) x 0.5 x 196.74 - 1.4 x 68.5
        //                = 0.669579 x 98.37 - 95.9 = 65.8665 - 95.9
        {"worked casement", 1.4, 0.5, 0.3107, 0, 0.019721, 1, -30.0335},
        // 0.73 x 0.6 x 196.74 - (1 x 0.04191 + 1.2) x 68.5 = 86.17212 - 85.070835
        {"with air leakage", 1.2, 0.6, 0.25, 1, 0.02, 1, 1.101285},
        // Hinge Door Single: no solar term, -(0.04191 x 2 + 1.5) x 68.5 = -1.58382 x 68.5
        {"no solar gain", 1.5, 0.6, 0.25, 2, 0.02, 0, -108.49167},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The expected ratings are rounded to the digits shown, hence the tolerance.
        EXPECT_NEAR(WindowRating(c.u, c.g, c.f, c.al, c.gf, c.solarGain), c.rating, 5e-5);
    }
}

TEST(RatingBand, TruncatesTowardZeroThenTakesTheFirstBandReached) {
    struct Case {
        double rating;
        bool doorScale;
        const char* band;
    };
    // The door scale sits about 90 lower: -70 is A++ there, while the window scale needs 20.
    const Case cases[] = {
        {20, false, "A++"},  {19.99, false, "A+"}, {10, false, "A+"},
        {9.99, false, "A"},  {0, false, "A"},      {-0.9, false, "A"},  // truncates to 0
        {-1, false, "B"},    {-10.5, false, "B"},                       // -10
        {-20, false, "C"},   {-30.03, false, "D"}, {-49.9, false, "E"},
        {-50.5, false, "E"}, {-70.9, false, "F"},  {-71, false, "G"},
        {-900, false, "G"},  {-70, true, "A++"},   {-70.5, true, "A++"},
        {-71, true, "A+"},   {-89.99, true, "A"},  {-100, true, "B"},
        {-110, true, "C"},   {-120, true, "D"},    {-130, true, "E"},
        {-145.5, true, "F"},  // -145
        {-146, true, "G"},   {50, true, "A++"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RatingBand(c.rating, c.doorScale), c.band)
            << c.rating << (c.doorScale ? " door" : " window");
    }
    // NaN falls to the worst band, and very large values of either sign still land on the end
    // bands.
    EXPECT_EQ(RatingBand(std::numeric_limits<double>::quiet_NaN(), false), "G");
    EXPECT_EQ(RatingBand(1e300, false), "A++");
    EXPECT_EQ(RatingBand(-1e300, true), "G");
}

// The second argument is the solar gain flag: 1 picks the window scale, 0 the door scale.
TEST(RatingBandText, DoorScaleOnlyWithoutSolarGain) {
    // -75: window scale below F's -70 -> "G"; door scale at least -80 -> "A+".
    EXPECT_EQ(RatingBandText(-75, 1), "G");
    EXPECT_EQ(RatingBandText(-75, 0), "A+");
}

}  // namespace
}  // namespace daz
