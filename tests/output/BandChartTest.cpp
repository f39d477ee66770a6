#include "output/BandChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingCanvas.h"

namespace daz {
namespace {

using Kind = DrawCall::Kind;

TEST(BandIndexOf, FirstLetterPicksTheRow) {
    const struct {
        std::string_view text;
        int index;
    } cases[] = {{"A++", 0}, {"A+", 0},      {"A", 0},       {"B", 1},      {"F", 5},
                 {"G", 6},   {"H", kNoBand}, {"a", kNoBand}, {"", kNoBand}, {"npd", kNoBand}};
    for (const auto& c : cases)
        EXPECT_EQ(BandIndexOf(c.text), c.index) << c.text;
}

// The chart as the rating label draws it: x0 = 80, left = 20, y0 = 60, scale 1.
std::vector<DrawCall> LabelChart(double rating, bool colour = true, int solarGain = 1) {
    RecordingCanvas canvas;
    DrawBandChart(canvas, 80, 20, 60, rating, 1.0, colour, solarGain);
    return canvas.Calls();
}

std::vector<DrawCall> OfKind(const std::vector<DrawCall>& calls, Kind kind) {
    std::vector<DrawCall> out;
    for (const auto& c : calls) {
        if (c.kind == kind)
            out.push_back(c);
    }
    return out;
}

TEST(BandChart, ClearsTheAreaThenDrawsSevenBarsWithLetters) {
    const auto calls = LabelChart(999);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].kind, Kind::Rectangle);
    EXPECT_EQ(calls[0].points, (std::vector<PointI>{{20, 110}, {320, 356}}));
    EXPECT_EQ(calls[0].brush, (Brush{kWhite, true}));
    EXPECT_EQ(calls[0].pen.colour, kWhite);

    const auto bars = OfKind(calls, Kind::Polygon);
    const auto letters = OfKind(calls, Kind::Text);
    ASSERT_EQ(bars.size(), 7u);
    ASSERT_EQ(letters.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const int y = 110 + 36 * i;
        const int right = 140 + 10 * i;
        EXPECT_EQ(bars[i].points,
                  (std::vector<PointI>{
                      {20, y}, {right, y}, {right + 15, y + 15}, {right, y + 30}, {20, y + 30}}))
            << "row " << i;
        EXPECT_EQ(bars[i].brush, (Brush{kBandColours[i], true}));
        EXPECT_EQ(bars[i].pen.colour, kBlack);
        EXPECT_EQ(letters[i].text, std::string(1, static_cast<char>('A' + i)));
        EXPECT_EQ(letters[i].points[0], (PointI{right - 20, y}));
        EXPECT_EQ(letters[i].font, (Font{"Arial Black", 30, true, kBlack}));
        EXPECT_FALSE(letters[i].brush.solid);
    }
}

TEST(BandChart, WithoutColourTheBarsStayWhite) {
    for (const auto& bar : OfKind(LabelChart(999, false), Kind::Polygon))
        EXPECT_EQ(bar.brush, (Brush{kWhite, true}));
}

// The marker arrow: 81 units wide for a one-letter band, 25 wider for "A+" and "A++", whose
// three letters take the smaller font; the text ends 6 units inside the right edge.
TEST(BandChart, MarkerArrowFitsTheBandText) {
    const struct {
        double rating;
        int solarGain;
        std::string text;
        int row;
        int right;
        int fontHeight;
    } cases[] = {
        {5, 1, "A", 0, 316, 60},   {-5, 1, "B", 1, 316, 60},   {-75, 1, "G", 6, 316, 60},
        {15, 1, "A+", 0, 341, 60}, {25, 1, "A++", 0, 341, 45}, {99.99, 1, "A++", 0, 341, 45},
        {-95, 0, "B", 1, 316, 60},  // door scale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating);
        const auto calls = LabelChart(c.rating, true, c.solarGain);
        const auto polygons = OfKind(calls, Kind::Polygon);
        ASSERT_EQ(polygons.size(), 8u);
        const DrawCall& arrow = polygons[static_cast<size_t>(c.row) + 1];
        const int y = 60 + 36 * c.row;
        EXPECT_EQ(arrow.points, (std::vector<PointI>{{c.right, y + 35},
                                                     {265, y + 35},
                                                     {235, y + 65},
                                                     {265, y + 95},
                                                     {c.right, y + 95}}));
        EXPECT_EQ(arrow.brush, (Brush{kBlack, true}));

        const auto text = OfKind(calls, Kind::Text)[static_cast<size_t>(c.row) + 1];
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.font, (Font{"Arial", c.fontHeight, true, kWhite}));
        const int width = static_cast<int>(c.text.size()) * c.fontHeight * 6 / 10;
        EXPECT_EQ(text.points[0], (PointI{c.right - 6 - width, y + 65 - c.fontHeight / 2}));
    }
}

TEST(BandChart, RatingsOf100AndAboveGetNoMarker) {
    for (double rating : {100.0, 100.05, 150.0, 999.0}) {
        const auto calls = LabelChart(rating);
        EXPECT_EQ(OfKind(calls, Kind::Polygon).size(), 7u) << rating;
        EXPECT_EQ(OfKind(calls, Kind::Text).size(), 7u) << rating;
    }
}

TEST(BandChart, EveryCoordinateIsScaledAndTruncated) {
    RecordingCanvas canvas;
    DrawBandChart(canvas, 80, 5, 50, 5, 0.35, false, 1);
    const auto& calls = canvas.Calls();
    // (5, 100) - (320, 346) x 0.35
    EXPECT_EQ(calls[0].points, (std::vector<PointI>{{1, 35}, {112, 121}}));
    const auto bars = canvas.OfKind(Kind::Polygon);
    ASSERT_EQ(bars.size(), 8u);
    // Row 0: (20, 100), (140, 100), (155, 115), (140, 130), (20, 130).
    EXPECT_EQ(bars[0]->points,
              (std::vector<PointI>{{7, 35}, {49, 35}, {54, 40}, {49, 45}, {7, 45}}));
    // Marker: (316, 85), (265, 85), (235, 115), (265, 145), (316, 145).
    EXPECT_EQ(bars[1]->points,
              (std::vector<PointI>{{110, 29}, {92, 29}, {82, 40}, {92, 50}, {110, 50}}));
    const auto texts = canvas.OfKind(Kind::Text);
    EXPECT_EQ(texts[0]->font.height, 10);  // trunc(30 x 0.35)
    EXPECT_EQ(texts[0]->points[0], (PointI{42, 35}));
    const DrawCall& marker = *texts[1];
    EXPECT_EQ(marker.font.height, 21);  // trunc(60 x 0.35)
    // trunc(310 x 0.35 - 12), trunc(115 x 0.35 - 10)
    EXPECT_EQ(marker.points[0], (PointI{96, 30}));
}

}  // namespace
}  // namespace daz
