#include "output/PrintLayouts.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "output/FigureTexts.h"
#include "support/RecordingCanvas.h"

namespace daz {
namespace {

using Kind = DrawCall::Kind;

// A page of 1480 x 2100 device units: ten units per sheet millimetre.
constexpr int kW = 1480;
constexpr int kH = 2100;

TEST(LabelMapping, MarginsScaleAboutTheCentreAndShiftByTheHalvedError) {
    const struct {
        const char* name;
        PrinterMargins m;  // top, bottom, left, right
        double kx, ky;
        int cx, cy;
        PointI at93x70;  // X(93), Y(70)
    } cases[] = {
        {"perfect printer", {30, 30, 30, 30}, 1, 1, 0, 0, {930, 700}},
        // 88 / 88 = 1; cx = 74 - trunc(152 / 2) = -2: the label moves 2 mm left.
        {"left 32 right 28", {30, 30, 32, 28}, 1, 1, -2, 0, {910, 700}},
        // trunc(149 / 2) = 74 leaves the 1 mm offset; kx = 88/87: 10.1149 x 93 - 8.5057 = 932.2.
        {"left 31 right 30", {30, 30, 31, 30}, 88.0 / 87, 1, 0, 0, {932, 700}},
        // trunc(147 / 2) = 73, cx = 1; kx = 88/89: 9.8876 x 93 + 18.2022 = 937.75.
        {"left 29 right 30", {30, 30, 29, 30}, 88.0 / 89, 1, 1, 0, {937, 700}},
        {"top 28 bottom 32", {28, 32, 30, 30}, 1, 1, 0, 2, {930, 720}},
        // ky = 150/140: Y(70) = 10.714 x 70 - 75 = 675.
        {"top and bottom 35", {35, 35, 30, 30}, 1, 150.0 / 140, 0, 0, {930, 675}},
    };
    for (const auto& c : cases) {
        const LabelMapping map = MakeLabelMapping(c.m, kW, kH);
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(map.kx, c.kx);
        EXPECT_DOUBLE_EQ(map.ky, c.ky);
        EXPECT_EQ(map.cx, c.cx);
        EXPECT_EQ(map.cy, c.cy);
        EXPECT_EQ((PointI{map.X(93), map.Y(70)}), c.at93x70);
    }
}

TEST(LabelMapping, TruncatesTowardZeroBelowTheOrigin) {
    // Top and bottom 35: oy = (105 - 112.5) x 10 = -75, Y(1) = 10.714 - 75 = -64.29.
    const LabelMapping map = MakeLabelMapping({35, 35, 30, 30}, kW, kH);
    EXPECT_EQ(map.Y(0), -75);
    EXPECT_EQ(map.Y(1), -64);  // not -65
}

TEST(LabelMapping, MarginsThatMeetKeepTheScale) {
    // 148 - 74 - 74 = 0 measured mm between the markers: no infinite scale.
    const LabelMapping map = MakeLabelMapping({30, 30, 74, 74}, kW, kH);
    EXPECT_DOUBLE_EQ(map.kx, 1);
}

// Stored margins are outside data: one off the paper (a hand-edited 0x7fffffff, a negative
// number) stands for the default, so no sum or difference of the mapping can overflow.
TEST(LabelMapping, MarginsOffThePaperCountAsTheDefault) {
    constexpr int kHuge = std::numeric_limits<int>::max();
    constexpr int kLowest = std::numeric_limits<int>::min();
    const LabelMapping perfect = MakeLabelMapping({}, kW, kH);
    for (const PrinterMargins& m :
         {PrinterMargins{kHuge, kHuge, kHuge, kHuge}, PrinterMargins{kLowest, -1, 149, kLowest},
          PrinterMargins{211, 30, 30, 30}}) {
        const LabelMapping map = MakeLabelMapping(m, kW, kH);
        EXPECT_EQ((PointI{map.X(93), map.Y(70)}), (PointI{perfect.X(93), perfect.Y(70)}));
        EXPECT_DOUBLE_EQ(map.kx, 1);
        EXPECT_DOUBLE_EQ(map.ky, 1);
    }
    // The paper's own edges are still measurements.
    EXPECT_EQ(MarginOnPaper(148, 148), 148);
    EXPECT_EQ(MarginOnPaper(0, 210), 0);
    EXPECT_EQ(MarginOnPaper(210, 210), 210);
    EXPECT_EQ(MarginOnPaper(211, 210), 30);
}

TEST(FitFontHeight, GrowsUntilTheSampleIsTallEnough) {
    const struct {
        double target;
        int height;
    } cases[] = {{30, 30}, {32.14, 33}, {80, 80}, {0.5, 2}};  // it starts at 2
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        canvas.SetFont({"Arial", 13, true, kWhite});
        EXPECT_EQ(FitFontHeight(canvas, "A", c.target), c.height) << c.target;
        EXPECT_EQ(canvas.CurrentFont(), (Font{"Arial", c.height, true, kWhite}));
    }
}

PrintedLabel ExampleLabel(double rating) {
    PrintedLabel label;
    label.labelText1 = "Outer Vent";
    label.labelText2 = "Transom ";
    label.labelText3 = "1.2/0.5/0.05";
    label.rating = rating;
    label.uValue = 1.44;
    label.gWindow = 0.634;
    label.airLeakage = 3;  // 3 x 0.0165 x 2.54 = 0.126
    label.manufacturerDetails = "Windows R Us";
    return label;
}

TEST(StationeryLabel, PerfectPrinterPutsEveryPartOnItsDesignedPlace) {
    // 1480 x 2000: 10 units per mm across, 9.5238 down (so no height is a whole number).
    RecordingCanvas canvas(kW, 2000);
    ASSERT_TRUE(DrawStationeryLabel(canvas, ExampleLabel(-10.04), {}, kW, 2000));

    const RectI textBox{810, 657, 1050, 1657};
    const struct {
        std::string text;
        PointI at;
        int height;
        bool bold;
        Rgb colour;
    } texts[] = {
        // 3 mm is 28.6 units: font 29, 17.4 units a character, centred on X(93) = 930.
        {"Outer Vent", {930 - 87, 666}, 29, false, kBlack},
        {"Transom ", {930 - 69, 666 + 29}, 29, false, kBlack},
        {"1.2/0.5/0.05", {930 - 104, 666 + 58}, 29, false, kBlack},
        // Row B, p = 90: the 8 mm letter (font 77, 46 wide) centred on (97, 90).
        {"B", {970 - 23, 857 - 38}, 77, true, kWhite},
        {"-10.0", {930 - 115, 1209}, 77, true, kBlack},
        {"1.4 W/m²K", {930 - 78, 1457}, 29, true, kBlack},
        {"0.63", {930 - 34, 1504}, 29, true, kBlack},
        {"0.13 W/m²K", {930 - 87, 1552}, 29, true, kBlack},
        {"Windows R Us", {930 - 104, 1600}, 29, true, kBlack},
    };
    const auto drawn = canvas.OfKind(Kind::TextClipped);
    ASSERT_EQ(drawn.size(), std::size(texts));
    EXPECT_TRUE(canvas.OfKind(Kind::Text).empty());
    for (size_t i = 0; i < drawn.size(); ++i) {
        const auto& want = texts[i];
        SCOPED_TRACE(want.text);
        EXPECT_EQ(drawn[i]->text, want.text);
        EXPECT_EQ(drawn[i]->points[0], want.at);
        EXPECT_EQ(drawn[i]->clip, textBox);
        EXPECT_EQ(drawn[i]->font.height, want.height);
        EXPECT_EQ(drawn[i]->font.bold, want.bold);
        EXPECT_EQ(drawn[i]->font.colour, want.colour);
        EXPECT_FALSE(drawn[i]->brush.solid);
    }

    const auto arrows = canvas.OfKind(Kind::Polygon);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->points,
              (std::vector<PointI>{{1010, 819}, {940, 819}, {900, 857}, {940, 895}, {1010, 895}}));
    EXPECT_EQ(arrows[0]->brush, (Brush{kBlack, true}));
}

// The marker sits on the row of the product's own band, window or door scale, the same band the
// screen label and the report show; the rating printed beside it is the rating label's text,
// rounded half away from zero and signed.
TEST(StationeryLabel, MarkerShowsTheProductsOwnBand) {
    const struct {
        double rating;
        int solarGain;
        const char* text;
        const char* band;
        int arrowTipY;  // Y(84 + 6 row)
    } cases[] = {
        {-10.04, 1, "-10.0", "B", 900},
        {-10.06, 1, "-10.1", "B", 900},  // rounded, not cut to -10.0
        {-70.09, 1, "-70.1", "F", 1140},
        {-70.95, 1, "-71.0", "F", 1140},  // bands go by the whole rating: -70 is still F
        {-71.2, 1, "-71.2", "G", 1200},
        {12.36, 1, "+12.4", "A+", 840},
        {25, 1, "+25.0", "A++", 840},
        // A single door has no solar term and is banded on the door scale.
        {-81.2, 0, "-81.2", "A", 840},
        {-74.5, 0, "-74.5", "A+", 840},
        {-65, 0, "-65.0", "A++", 840},
        {-93.9, 0, "-93.9", "B", 900},
        {-150, 0, "-150.0", "G", 1200},
    };
    for (const auto& c : cases) {
        PrintedLabel label = ExampleLabel(c.rating);
        label.solarGain = c.solarGain;
        RecordingCanvas canvas(kW, kH);
        ASSERT_TRUE(DrawStationeryLabel(canvas, label, {}, kW, kH));
        SCOPED_TRACE(c.rating);
        EXPECT_EQ(canvas.TextsEqual(c.text).size(), 1u);
        ASSERT_EQ(canvas.TextsEqual(c.band).size(), 1u);
        EXPECT_EQ(canvas.OfKind(Kind::Polygon)[0]->points[2], (PointI{900, c.arrowTipY}));

        // White on the black arrow, centred on 97 mm and no wider than the arrow's middle.
        const DrawCall& marker = *canvas.TextsEqual(c.band)[0];
        EXPECT_EQ(marker.font.colour, kWhite);
        EXPECT_TRUE(marker.font.bold);
        RecordingCanvas measure;
        measure.SetFont(marker.font);
        const int width = measure.TextWidth(c.band);
        EXPECT_LE(width, 1010 - 930);
        EXPECT_EQ(marker.points[0].x, 970 - width / 2);
    }
}

// A door without glass prints no g (the line stays empty), a doorset drawn from its result
// boxes no air leakage either; a details line wider than the text box is printed smaller, whole.
TEST(StationeryLabel, FiguresThatDoNotApplyAndLongTextsInsideTheBox) {
    PrintedLabel label = ExampleLabel(-83.25);
    label.labelText3 = "";
    label.gWindow = kFigureNotApplicable;
    label.airLeakage = kFigureNotApplicable;
    label.manufacturerDetails = "Northern Counties Window and Door Manufacturing Ltd, Leeds";
    RecordingCanvas canvas(kW, kH);
    ASSERT_TRUE(DrawStationeryLabel(canvas, label, {}, kW, kH));
    EXPECT_EQ(canvas.TextsEqual("-83.3").size(), 1u);  // rounded as the rating label has it
    EXPECT_EQ(canvas.TextsEqual("1.4 W/m²K").size(), 1u);
    for (const DrawCall* call : canvas.OfKind(Kind::TextClipped)) {
        EXPECT_EQ(call->text.find("-99"), std::string::npos) << call->text;
        RecordingCanvas measure;
        measure.SetFont(call->font);
        EXPECT_GE(call->points[0].x, call->clip.left) << call->text;
        EXPECT_LE(call->points[0].x + measure.TextWidth(call->text), call->clip.right)
            << call->text;
    }
    const auto details = canvas.TextsEqual(label.manufacturerDetails);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_LT(details[0]->font.height, 29);
    EXPECT_EQ(details[0]->points[0].y, 1680);  // Y(168) at 10 units a millimetre
}

TEST(StationeryLabel, NothingIsPrintedWithoutARating) {
    for (const double rating : {999.0, 100.0, -900.0, -9999.0}) {
        const PrintedLabel label = ExampleLabel(rating);
        EXPECT_FALSE(StationeryLabelAvailable(label)) << rating;
        RecordingCanvas canvas(kW, kH);
        EXPECT_FALSE(DrawStationeryLabel(canvas, label, {}, kW, kH)) << rating;
        EXPECT_TRUE(canvas.Calls().empty()) << rating;
    }
    EXPECT_TRUE(StationeryLabelAvailable(ExampleLabel(99.9)));
}

TEST(StationeryLabel, MarginsMoveAndScaleTheLabelAndItsFonts) {
    RecordingCanvas canvas(kW, kH);
    // Top and bottom 35: ky = 150/140, so 3 mm is 32.1 units and 8 mm 85.7.
    DrawStationeryLabel(canvas, ExampleLabel(-10.04), {35, 35, 32, 28}, kW, kH);
    const DrawCall& text1 = *canvas.TextsEqual("Outer Vent")[0];
    EXPECT_EQ(text1.font.height, 33);
    EXPECT_EQ(text1.points[0], (PointI{910 - 99, 675}));  // 2 mm to the left
    EXPECT_EQ(canvas.TextsEqual("B")[0]->font.height, 86);
    EXPECT_EQ(text1.clip, (RectI{790, 664, 1030, 1789}));
}

TEST(CalibrationSheet, MarkersAndTextsAtUncorrectedSheetPositions) {
    // 1010 x 1417: sx = 6.8243, sy = 6.7476 units per mm, neither a whole number.
    RecordingCanvas canvas(1010, 1417);
    canvas.SetFont({"Arial Black", 13, true, kWhite});
    DrawCalibrationSheet(canvas, 1010, 1417);

    const auto lines = canvas.OfKind(Kind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->points, (std::vector<PointI>{{573, 202}, {436, 202}}));    // top
    EXPECT_EQ(lines[1]->points, (std::vector<PointI>{{573, 1214}, {436, 1214}}));  // bottom
    EXPECT_EQ(lines[2]->points, (std::vector<PointI>{{204, 641}, {204, 775}}));    // left
    EXPECT_EQ(lines[3]->points, (std::vector<PointI>{{805, 641}, {805, 775}}));    // right

    const auto triangles = canvas.OfKind(Kind::Polygon);
    ASSERT_EQ(triangles.size(), 4u);
    EXPECT_EQ(triangles[0]->points, (std::vector<PointI>{{505, 202}, {539, 168}, {470, 168}}));
    EXPECT_EQ(triangles[2]->points, (std::vector<PointI>{{204, 708}, {170, 674}, {170, 742}}));
    EXPECT_EQ(triangles[0]->brush, (Brush{kWhite, true}));  // an outline on white

    // Texts in the canvas's own font height (13), regular black Arial: 7.8 units a character.
    const struct {
        const char* text;
        PointI at;
    } texts[] = {
        {"Top Margin", {505 - 39, 269}},    // centred on 74 mm
        {"Left Margin", {272, 708}},        // starting at 40 mm
        {"Right Margin", {505 - 93, 708}},  // ending at 74 mm
        {"Printer Calibration Page", {505 - 93, 472}},
    };
    for (const auto& t : texts) {
        const auto found = canvas.TextsEqual(t.text);
        ASSERT_EQ(found.size(), 1u) << t.text;
        EXPECT_EQ(found[0]->points[0], t.at) << t.text;
        EXPECT_EQ(found[0]->font, (Font{"Arial", 13, false, kBlack}));
    }
    EXPECT_EQ(canvas.TextsEqual("Bottom Margin").size(), 1u);
    EXPECT_EQ(canvas.TextsEqual("Measure distances to edge of paper").size(), 1u);
}

TEST(A5PaperCode, LastExactA5EntryOfMatchingLists) {
    const std::vector<PaperSize> sizes{{2100, 2970}, {1480, 2100}, {1480, 2101}, {1480, 2100}};
    EXPECT_EQ(A5PaperCode(sizes, {9, 11, 12, 70}), 70);
    EXPECT_EQ(A5PaperCode({{2100, 2970}}, {9}), std::nullopt);   // no A5
    EXPECT_EQ(A5PaperCode(sizes, {9, 11, 12}), std::nullopt);    // counts differ
    EXPECT_EQ(A5PaperCode({}, {}), std::nullopt);                // nothing reported
    EXPECT_EQ(A5PaperCode({{2100, 1480}}, {11}), std::nullopt);  // landscape is not A5
}

}  // namespace
}  // namespace daz
