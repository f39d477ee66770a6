#include "output/RatingLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/BandChart.h"
#include "output/FigureTexts.h"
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
        request.rating = 12.34;
        request.uValue = 1.46;
        request.gWindow = 0.4567;
        request.airLeakage = 0.5;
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
    EXPECT_EQ(state.LabelRating, 12.34);
    EXPECT_EQ(state.LabelU, 1.46);
    EXPECT_EQ(state.LabelG, 0.4567);
    EXPECT_EQ(state.LabelAirLeakage, 0.5);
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

// The recording canvas's metric (0.6 x height a character) is wider than Arial, so several texts
// are drawn smaller than designed to fit their places; the places themselves stay.
TEST_F(RatingLabelTest, TextsAtTheirPlaces) {
    Draw();
    const struct {
        std::string text;
        PointI at;
        int height;
        bool bold;
    } cases[] = {
        {"Energy", {20, 10}, 56, true},  // 60 would be 216 wide, past the 204 left of the column
        // Centred on x = 288: 80 + (416 - w) / 2 with w = chars x 9.
        {"Outer", {265, 35}, 15, false},
        {"Vent", {270, 50}, 15, false},
        {"Transom", {256, 65}, 15, false},
        {"1.1/0.63/0.04", {233, 80}, 14, false},  // 112 wide at most inside the column
        {"+12.3", {232, 380}, 32, true},          // centred on 280, no further left than 232
        // Up by the two units its cell would reach into the units line below.
        {"Window Energy Rating", {20, 368}, 17, true},
        {" kWh/m\u00b2/Year", {20, 385}, 12, true},
        // The designed 12-unit line spacing, the lines' font fitted to the widest.
        {"Typical annual energy transfer per square metre.", {20, 397}, 7, false},
        {"Rating to UK Building Regulation calculated", {20, 409}, 7, false},
        {"in accordance with BR443 Domestic Window.", {20, 421}, 7, false},
        {"Actual Energy consumption will depend on", {20, 433}, 7, false},
        {"design, local climate and interior temperature.", {20, 445}, 7, false},
        // n = 380 + 5 x 12 = 440, r = trunc(1.2 x 16) = 19; the captions leave room for the
        // subscript.
        {"Thermal Transmittance U", {20, 459}, 12, true},
        {"Solar Factor g", {20, 478}, 12, true},
        {"Air Leakage", {20, 497}, 12, true},
        {"Manufacturer", {20, 516}, 12, true},
        {"1.5", {258, 459}, 14, true},
        {"0.46", {258, 478}, 14, true},
        {"0.02", {258, 497}, 14, true},          // 0.5 x 0.0165 x 2.54
        {"Acme Windows", {234, 516}, 15, true},  // 288 - 108 / 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DrawCall& call = Text(c.text);
        EXPECT_EQ(call.points.at(0), c.at);
        EXPECT_EQ(call.font, (Font{"Arial", c.height, c.bold, kBlack}));
        EXPECT_FALSE(call.brush.solid);
    }
    // The units a space after the widest value (258 + 33 + 8), in the values' font.
    const auto units = canvas.TextsEqual("W/m\u00b2K");
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]->points[0], (PointI{299, 459}));
    EXPECT_EQ(units[1]->points[0], (PointI{299, 497}));
    EXPECT_EQ(units[0]->font.height, 14);

    // Subscripts right after the captions.
    const auto subscripts = canvas.TextsEqual(" Window");
    ASSERT_EQ(subscripts.size(), 2u);
    EXPECT_EQ(subscripts[0]->points[0], (PointI{20 + 23 * 72 / 10, 467}));
    EXPECT_EQ(subscripts[1]->points[0], (PointI{20 + 14 * 72 / 10, 486}));
    EXPECT_EQ(subscripts[0]->font.height, 8);
}

// Each text's cell (its measured width, its font height) on the label.
std::vector<std::pair<std::string, RectI>> TextBoxes(const RecordingCanvas& canvas) {
    std::vector<std::pair<std::string, RectI>> boxes;
    for (const auto& call : canvas.Calls()) {
        if (call.kind != Kind::Text || call.text.empty())
            continue;
        RecordingCanvas measure;
        measure.SetFont(call.font);
        const PointI at = call.points[0];
        boxes.push_back({call.text,
                         {at.x, at.y, at.x + measure.TextWidth(call.text),
                          at.y + measure.TextHeight(call.text)}});
    }
    return boxes;
}

bool Overlap(const RectI& a, const RectI& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whatever the texts, none runs into another or across the right-hand column's border (x 228 to
// 348): long section captions, a long manufacturer, a rating of three digits, a U below 1.
TEST_F(RatingLabelTest, NoTextRunsIntoAnotherOrAcrossTheColumn) {
    const struct {
        const char* name;
        bool doorset;
        double rating, u, g;
        std::string header, manufacturer;
    } cases[] = {
        {"window", false, 12.34, 1.46, 0.4567, "VN101", "Acme Windows"},
        {"doorset", true, -97.14, 1.38, 0.46, "VD401", "Acme Doors"},
        {"door without glass", true, -97.14, 1.38, kFigureNotApplicable, "VD401", "Acme"},
        {"long texts", false, -150.04, 0.99, 0.55, "VN101 Outer Frame 70mm Sculptured Foam",
         "Northern Counties Window and Door Manufacturing Ltd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas = RecordingCanvas{381, 566};
        request.header1 = request.header2 = request.header3 = c.header;
        request.rating = c.rating;
        request.uValue = c.u;
        request.gWindow = c.g;
        context.doorsetRating = c.doorset;
        context.manufacturer = c.manufacturer;
        context.fingerprint = "Calc. fingerprint EF42TH5D6F";
        Draw();
        const auto boxes = TextBoxes(canvas);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto& [text, box] = boxes[i];
            const bool inColumn = box.right > 228;
            EXPECT_TRUE(inColumn ? box.left > 228 && box.right < 348 : box.right < 228) << text;
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(Overlap(box, boxes[j].second)) << text << " / " << boxes[j].first;
        }
    }
}

TEST_F(RatingLabelTest, DoorsetCaptionsNameTheDoorset) {
    for (const bool doorset : {false, true}) {
        SCOPED_TRACE(doorset ? "doorset" : "window");
        canvas = RecordingCanvas{381, 566};
        context.doorsetRating = doorset;
        context.manufacturer = "Acme";
        Draw();
        const std::string product = doorset ? "Doorset" : "Window";
        const std::string other = doorset ? "Window" : "Doorset";
        const DrawCall& title = Text(product + " Energy Rating");
        EXPECT_LE(title.points[0].y + title.font.height, 385);   // above the units line
        EXPECT_EQ(canvas.TextsEqual(" " + product).size(), 2u);  // U and g subscripts
        EXPECT_EQ(Text(doorset ? "in accordance with BR443 Domestic Door."
                               : "in accordance with BR443 Domestic Window.")
                      .points[0],
                  (PointI{20, 421}));
        for (const auto& call : canvas.Calls())
            EXPECT_EQ(call.text.find(other), std::string::npos) << call.text;
    }
}

// A door without glass: no glazing line, no g caption, subscript or value; the other rows keep
// their places.
TEST_F(RatingLabelTest, NoGlassNoGlazingLineAndNoG) {
    context.doorsetRating = true;
    request.glassU = request.glassG = request.glassPsi = "";
    request.gWindow = kFigureNotApplicable;
    const LabelState state = Draw();
    EXPECT_EQ(state.LabelText3, "");
    EXPECT_TRUE(canvas.TextsEqual("//").empty());
    EXPECT_TRUE(canvas.TextsEqual("Solar Factor g").empty());
    EXPECT_EQ(canvas.TextsEqual(" Doorset").size(), 1u);
    EXPECT_TRUE(canvas.TextsEqual("0.46").empty());
    EXPECT_TRUE(canvas.TextsEqual("-99.00").empty());
    EXPECT_EQ(Text("Air Leakage").points[0], (PointI{20, 497}));
    EXPECT_EQ(Text("0.02").points[0], (PointI{258, 497}));
    for (const auto& call : canvas.Calls()) {
        if (call.kind == Kind::Text) {
            EXPECT_NE(call.points[0].y, 478) << call.text;  // nothing on the g row
        }
    }
}

TEST_F(RatingLabelTest, InvalidRatingShowsNoValues) {
    for (double rating : {999.0, 100.0, 150.0, -900.0, -1000.0, -9999.0}) {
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
    for (double rating : {999.0, 100.0}) {
        canvas = RecordingCanvas{381, 566};
        request.rating = rating;
        Draw();
        EXPECT_EQ(canvas.OfKind(Kind::Polygon).size(), 7u) << rating;
    }
}

TEST(RatingIsValid, Bounds) {
    EXPECT_TRUE(RatingIsValid(99.9));
    EXPECT_TRUE(RatingIsValid(-899.9));
    EXPECT_TRUE(RatingIsValid(0.0));
    EXPECT_FALSE(RatingIsValid(100.0));
    EXPECT_FALSE(RatingIsValid(-900.0));
    EXPECT_FALSE(RatingIsValid(999.0));
    EXPECT_FALSE(RatingIsValid(-9999.0));
}

}  // namespace
}  // namespace daz
