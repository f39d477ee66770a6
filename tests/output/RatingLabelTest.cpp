#include "output/RatingLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/BandChart.h"
#include "support/RecordingCanvas.h"

namespace daz {
namespace {

using Kind = DrawCall::Kind;

class RatingLabelTest : public ::testing::Test {
  protected:
    RatingLabelTest() {
        request.header1 = "Outer";
        request.header2 = "Vent";
        request.header3 = "Transom";
        request.header4 = "Extra";
        request.glassU = "1.1";
        request.glassG = "0.63";
        request.glassPsi = "0.04";
        request.rating = 12.34f;
        request.uValue = 1.46f;
        request.gWindow = 0.4567f;
        request.airLeakage = 0.5f;
        context.manufacturer = "Acme Windows";
    }

    LabelState Draw() { return DrawRatingLabel(canvas, request, context); }

    // The single text call with this text; fails the test when there is not exactly one.
    const DrawCall& Text(std::string_view text) {
        const auto found = canvas.TextsEqual(text);
        EXPECT_EQ(found.size(), 1u) << text;
        static const DrawCall none{};
        return found.empty() ? none : *found[0];
    }

    LabelInputs request;
    RatingLabelContext context;
    RecordingCanvas canvas{381, 566};
};

TEST_F(RatingLabelTest, KeepsTheLabelState) {
    const LabelState state = Draw();
    EXPECT_EQ(state.LabelText1, "Outer Vent");
    EXPECT_EQ(state.LabelText2, "Transom Extra");
    EXPECT_EQ(state.LabelText3, "1.1/0.63/0.04");
    EXPECT_EQ(state.LabelRating, 12.34f);
    EXPECT_EQ(state.LabelU, 1.46f);
    EXPECT_EQ(state.LabelG, 0.4567f);
    EXPECT_EQ(state.LabelAirLeakage, 0.5f);
}

TEST_F(RatingLabelTest, FrameChartAndColumn) {
    Draw();
    const auto& calls = canvas.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].points, (std::vector<PointI>{{8, 8}, {368, 558}}));
    EXPECT_EQ(calls[0].brush, (Brush{kWhite, true}));
    EXPECT_EQ(calls[0].pen, (Pen{kBlack, 1}));

    // The chart rows lie at y = 110 + 36 i, coloured on the label; the marker (band "A+") is
    // drawn after row 0.
    const auto polygons = canvas.OfKind(Kind::Polygon);
    ASSERT_EQ(polygons.size(), 8u);
    for (int i = 0; i < 7; ++i) {
        const DrawCall& bar = *polygons[i == 0 ? 0 : static_cast<size_t>(i) + 1];
        EXPECT_EQ(bar.points[0], (PointI{20, 110 + 36 * i}));
        EXPECT_EQ(bar.points[2], (PointI{155 + 10 * i, 125 + 36 * i}));
        EXPECT_EQ(bar.brush.colour, kBandColours[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(polygons[1]->points[0], (PointI{341, 95}));
    EXPECT_EQ(Text("A+").font.colour, kWhite);

    const auto rects = canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[2]->points, (std::vector<PointI>{{228, 28}, {348, 550}}));
    EXPECT_FALSE(rects[2]->brush.solid);
}

TEST_F(RatingLabelTest, TextsAtTheirPlaces) {
    Draw();
    const struct {
        std::string text;
        PointI at;
        int height;
        bool bold;
    } cases[] = {
        {"Energy", {20, 10}, 60, true},
        // Centred on x = 288: 80 + (416 - w) / 2 with w = chars x 9.
        {"Outer", {265, 35}, 15, false},
        {"Vent", {270, 50}, 15, false},
        {"Transom", {256, 65}, 15, false},
        {"1.1/0.63/0.04", {229, 80}, 15, false},
        {"+12.3", {220, 380}, 40, true},  // 280 - 120 / 2
        {"Window Energy Rating", {20, 370}, 17, true},
        {" kWh/m\u00b2/Year", {20, 385}, 12, true},
        {"Typical annual energy transfer per square meter.", {20, 397}, 12, false},
        {"Rating to UK Building Regulation calculated", {20, 409}, 12, false},
        {"in accordance with BR443 Domestic Window.", {20, 421}, 12, false},
        {"Actual Energy consumption will depend on ", {20, 433}, 12, false},
        {"design, local climate and interior temperature.", {20, 445}, 12, false},
        // n = 380 + 5 x 12 = 440, r = trunc(1.2 x 16) = 19
        {"Thermal Transmittance U", {20, 459}, 16, true},
        {"Solar Factor g", {20, 478}, 16, true},
        {"Air Leakage", {20, 497}, 16, true},
        {"Manufacturer", {20, 516}, 16, true},
        {"1.5", {258, 459}, 16, true},
        {"0.46", {258, 478}, 16, true},
        {"0.02", {258, 497}, 16, true},          // 0.5 x 0.0165 x 2.54
        {"Acme Windows", {231, 516}, 16, true},  // 288 - 115 / 2
        {"", {288, 478}, 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DrawCall& call = Text(c.text);
        EXPECT_EQ(call.points.at(0), c.at);
        EXPECT_EQ(call.font, (Font{"Arial", c.height, c.bold, kBlack}));
        EXPECT_FALSE(call.brush.solid);
    }
    const auto units = canvas.TextsEqual("W/m\u00b2K");
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]->points[0], (PointI{288, 459}));
    EXPECT_EQ(units[1]->points[0], (PointI{288, 497}));

    // Subscripts after the captions' widths in the 16-unit font.
    const auto subscripts = canvas.TextsEqual(" Window");
    ASSERT_EQ(subscripts.size(), 2u);
    EXPECT_EQ(subscripts[0]->points[0], (PointI{20 + 23 * 96 / 10, 467}));
    EXPECT_EQ(subscripts[1]->points[0], (PointI{20 + 14 * 96 / 10, 486}));
    EXPECT_EQ(subscripts[0]->font.height, 8);
}

TEST_F(RatingLabelTest, DoorsetChangesOnlyTheRegulationLine) {
    context.doorsetRating = true;
    Draw();
    EXPECT_EQ(Text("in accordance with BR443 Domestic Door.").points[0], (PointI{20, 421}));
    EXPECT_TRUE(canvas.TextsEqual("in accordance with BR443 Domestic Window.").empty());
    EXPECT_EQ(Text("Window Energy Rating").points[0], (PointI{20, 370}));
}

TEST_F(RatingLabelTest, InvalidRatingShowsNoValues) {
    for (float rating : {999.0f, 100.0f, 150.0f, -900.0f, -1000.0f, -9999.0f}) {
        SCOPED_TRACE(rating);
        canvas = RecordingCanvas{381, 566};
        request.rating = rating;
        const LabelState state = Draw();
        EXPECT_EQ(state.LabelText3, "");
        EXPECT_EQ(state.LabelRating, rating);
        for (const auto& call : canvas.Calls()) {
            if (call.kind != Kind::Text)
                continue;
            EXPECT_NE(call.font.height, 40) << call.text;   // the rating value
            EXPECT_NE(call.points[0].x, 258) << call.text;  // U, g, air leakage
        }
        EXPECT_TRUE(canvas.TextsEqual("1.1/0.63/0.04").empty());
        EXPECT_TRUE(canvas.TextsEqual("Acme Windows").empty());
        EXPECT_TRUE(canvas.TextsEqual("W/m\u00b2K").empty());
        // Fixed texts stay.
        EXPECT_EQ(canvas.TextsEqual("Outer").size(), 1u);
        EXPECT_EQ(canvas.TextsEqual("Manufacturer").size(), 1u);
    }
}

TEST_F(RatingLabelTest, RatingsOf100AndAboveDrawNoMarker) {
    for (float rating : {999.0f, 100.0f}) {
        canvas = RecordingCanvas{381, 566};
        request.rating = rating;
        Draw();
        EXPECT_EQ(canvas.OfKind(Kind::Polygon).size(), 7u) << rating;
    }
}

TEST(RatingIsValid, Bounds) {
    EXPECT_TRUE(RatingIsValid(99.9f));
    EXPECT_TRUE(RatingIsValid(-899.9f));
    EXPECT_TRUE(RatingIsValid(0.0f));
    EXPECT_FALSE(RatingIsValid(100.0f));
    EXPECT_FALSE(RatingIsValid(-900.0f));
    EXPECT_FALSE(RatingIsValid(999.0f));
    EXPECT_FALSE(RatingIsValid(-9999.0f));
}

TEST(LabelValueText, RatingSignAndUDecimals) {
    EXPECT_EQ(LabelRatingText(12.34f), "+12.3");
    EXPECT_EQ(LabelRatingText(0.04f), "+0.0");
    EXPECT_EQ(LabelRatingText(0.0f), "0.0");
    EXPECT_EQ(LabelRatingText(-5.25f), "-5.3");

    EXPECT_EQ(LabelUValueText(0.999f), "1.00");  // below 1: two decimals even when it rounds up
    EXPECT_EQ(LabelUValueText(0.99f), "0.99");
    EXPECT_EQ(LabelUValueText(1.0f), "1.0");
    EXPECT_EQ(LabelUValueText(1.46f), "1.5");
}

}  // namespace
}  // namespace daz
