/*
 * Checks the scheme label drawing against a RecordingCanvas, which keeps every draw call with its
 * kind, points, clip, font, pen and brush. The tests cover how a rating and solarGain pick one of
 * three arrows, and how the frame line is built from the captions. They also check the order of
 * the first draw calls, where each text is placed and which ratings draw nothing. The last test
 * covers how PrepareSchemeLabelPage sizes and resets a page.
 */
#include "output/SchemeLabel.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/RecordingCanvas.h"

namespace daz {
namespace {

using Kind = DrawCall::Kind;

// Only the three whole bands give an arrow index from 0 to 2, and every other band gives -1. The
// two cases at -95 show that solarGain 0 selects a different scale from solarGain 1.
TEST(SchemeLabelArrow, OnlyTheWholeBandsAToC) {
    const struct {
        double rating;
        int solarGain;
        int arrow;
    } cases[] = {
        {5, 1, 0},    {-5, 1, 1},   {-15, 1, 2},  // A, B, C
        {15, 1, -1},  {25, 1, -1},                // A+, A++
        {-25, 1, -1}, {-75, 1, -1},               // D, G
        {999, 1, -1},                             // not available counts as G
        {-95, 0, 1},  {-95, 1, -1},               // door scale B; window scale G
    };
    for (const auto& c : cases)
        EXPECT_EQ(SchemeLabelArrow(c.rating, c.solarGain), c.arrow) << c.rating;
}

// The shared captions contain slashes, a leading space, a bracket and a comma, so the tests can
// see how each one is cut or kept.
SchemeLabelTexts Texts() {
    SchemeLabelTexts t;
    t.company = "Acme";
    t.systemCaption = " Alpha 70 (Euro) , Casement";
    t.outerCaption = "Outer 70/Steel";
    t.ventCaption = "Vent";
    t.transomCaption = "Transom/x/y";
    t.glassU = "1.1";
    t.glassG = "0.63";
    t.glassPsi = "0.04";
    return t;
}

TEST(SchemeLabel, FrameLineCutsCaptionsAtTheSlash) {
    // Each caption is cut at its first slash, so "Transom/x/y" becomes "Transom". "Vent" has no
    // slash and stays whole. The three glass figures follow in one bracket.
    EXPECT_EQ(SchemeFrameLine(Texts()), "Outer 70, Vent, Transom (1.1, 0.63, 0.04)");
    // A door without glass has no glass figures to bracket.
    SchemeLabelTexts noGlass = Texts();
    // When all three glass figures are empty, the bracket is dropped rather than printed empty.
    noGlass.glassU = noGlass.glassG = noGlass.glassPsi = "";
    EXPECT_EQ(SchemeFrameLine(noGlass), "Outer 70, Vent, Transom");
}

// The heading in the template's band and the disclaimer's first line name what is rated; no
// text of a doorset's label speaks of a window.
TEST(SchemeLabel, HeadingAndDisclaimerNameTheProduct) {
    for (const bool doorset : {false, true}) {
        SCOPED_TRACE(doorset ? "doorset" : "window");
        SchemeLabelTexts texts = Texts();
        texts.doorset = doorset;
        RecordingCanvas canvas(676, 949);
        ASSERT_TRUE(DrawSchemeLabel(canvas, 5, 1, texts));
        const std::string product = doorset ? "doorset" : "window";

        const auto heading = canvas.TextsEqual(doorset ? "Energy Doorset" : "Energy Window");
        ASSERT_EQ(heading.size(), 1u);
        EXPECT_EQ(heading[0]->font.colour, kWhite);
        EXPECT_TRUE(heading[0]->font.bold);
        EXPECT_FALSE(heading[0]->brush.solid);
        // A separate canvas measures the heading with the recorded font, so the centring check
        // uses the same width rule as the drawing.
        RecordingCanvas measure;
        measure.SetFont(heading[0]->font);
        const int width = measure.TextWidth(heading[0]->text);
        // 338 is half of the 676-wide canvas, and the tolerance of 1 absorbs the truncation of x.
        EXPECT_NEAR(heading[0]->points[0].x + width / 2.0, 338, 1);  // centred
        EXPECT_GE(heading[0]->points[0].y, 0);
        EXPECT_LE(heading[0]->points[0].y + heading[0]->font.height, 76);  // inside the band

        const auto first = canvas.TextsEqual("The rating is for a " + product +
                                             " of the standard reference size.");
        ASSERT_EQ(first.size(), 1u);
        EXPECT_GE(first[0]->points[0].y, 864);
        EXPECT_EQ(canvas.TextsEqual("the local climate and the way the building is used.").size(),
                  1u);
        if (doorset) {
            // Searching for "indow" catches both "Window" and "window" in any recorded text.
            for (const DrawCall& call : canvas.Calls())
                EXPECT_EQ(call.text.find("indow"), std::string::npos) << call.text;
        }
    }
}

TEST(SchemeLabel, BlanksTheTwoOtherArrows) {
    // All three arrows span x 450 to 600 and stack in 65-high bands: a covers 205 to 270, b covers
    // 270 to 335 and c covers 335 to 400. The arrow that is kept is the one not blanked.
    const std::vector<PointI> a{{450, 205}, {600, 270}};
    const std::vector<PointI> b{{450, 270}, {600, 335}};
    const std::vector<PointI> c{{450, 335}, {600, 400}};
    const struct {
        double rating;
        std::vector<std::vector<PointI>> blanked;
    } cases[] = {{5, {b, c}}, {-5, {a, c}}, {-15, {a, b}}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.rating);
        RecordingCanvas canvas(676, 949);
        ASSERT_TRUE(DrawSchemeLabel(canvas, tc.rating, 1, Texts()));
        const auto& calls = canvas.Calls();
        ASSERT_GE(calls.size(), 4u);
        EXPECT_EQ(calls[0].kind, Kind::Rectangle);
        // The first call is a rectangle larger than the canvas, then the template picture clipped
        // to the 676x949 canvas.
        EXPECT_EQ(calls[0].points, (std::vector<PointI>{{0, 0}, {1000, 1000}}));
        EXPECT_EQ(calls[1].kind, Kind::Picture);
        EXPECT_EQ(calls[1].picture, Picture::SchemeLabelTemplate);
        EXPECT_EQ(calls[1].clip, (RectI{0, 0, 676, 949}));
        const auto rects = canvas.OfKind(Kind::Rectangle);
        // Exactly three rectangles are drawn: the background, then the two blanked arrows in arrow
        // order.
        ASSERT_EQ(rects.size(), 3u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(rects[i + 1]->points, tc.blanked[i]);
            EXPECT_EQ(rects[i + 1]->brush, (Brush{kWhite, true}));
            EXPECT_EQ(rects[i + 1]->pen.colour, kWhite);
        }
    }
}

TEST(SchemeLabel, CentredTextsAndWebAddress) {
    RecordingCanvas canvas(676, 949);
    ASSERT_TRUE(DrawSchemeLabel(canvas, 5, 1, Texts()));
    const RectI clip{50, 80, 626, 190};
    const struct {
        std::string text;
        int x, y, height;
        bool bold;
    } cases[] = {
        // x = trunc(338 - w / 2), w = chars x height x 0.6 rounded down
        {"Acme", 303, 90, 29, false},                                       // w 69
        {"ALPHA 70 ", 260, 120, 29, true},                                  // w 156
        {"Outer 70, Vent, Transom (1.1, 0.63, 0.04)", 92, 150, 20, false},  // w 492
    };
    // Worked case: "ALPHA 70 " has 9 chars, and 9 x 29 x 0.6 = 156.6, which rounds down to 156.
    // Then 338 - 78 = 260. The three lines share one clip and step down from 90 to 120 to 150.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = canvas.TextsEqual(c.text);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->kind, Kind::TextClipped);
        EXPECT_EQ(found[0]->clip, clip);
        EXPECT_EQ(found[0]->points[0], (PointI{c.x, c.y}));
        // Font equality compares family, height, bold and colour together.
        EXPECT_EQ(found[0]->font, (Font{"Arial", c.height, c.bold, kBlack}));
        EXPECT_FALSE(found[0]->brush.solid);
    }
    const auto web = canvas.TextsEqual(kSchemeWebAddress);
    ASSERT_EQ(web.size(), 1u);
    EXPECT_EQ(web[0]->clip, (RectI{175, 675, 475, 850}));
    EXPECT_EQ(web[0]->points[0], (PointI{190, 800}));
    EXPECT_EQ(web[0]->font, (Font{"Arial", 32, false, kNavy}));
}

TEST(SchemeLabel, NotAvailableDrawsNothing) {
    for (double rating : {15.0, 25.0, -25.0, 999.0}) {
        RecordingCanvas canvas(676, 949);
        // A rating that maps to arrow -1 makes DrawSchemeLabel return false before any call, so
        // even the background is not drawn.
        EXPECT_FALSE(DrawSchemeLabel(canvas, rating, 1, Texts())) << rating;
        EXPECT_TRUE(canvas.Calls().empty()) << rating;
    }
}

TEST(SchemeLabel, PrintedInTheMiddleOfThePage) {
    RecordingCanvas page(1001, 1403);
    // A bold navy font is set first, so the test can see that PrepareSchemeLabelPage replaces it.
    page.SetFont({"Arial Black", 20, true, kNavy});
    // The expected corners match 0.2 and 0.8 of each page side, truncated: 1001 x 0.2 = 200.2
    // gives 200, and 1403 x 0.8 = 1122.4 gives 1122.
    EXPECT_EQ(PrepareSchemeLabelPage(page), (RectI{200, 280, 800, 1122}));
    EXPECT_EQ(page.CurrentBrush(), (Brush{kWhite, true}));
    EXPECT_EQ(page.CurrentPen().colour, kBlack);
    EXPECT_EQ(page.CurrentFont().family, "Arial");
    EXPECT_FALSE(page.CurrentFont().bold);
    EXPECT_EQ(page.CurrentFont().colour, kBlack);
}

}  // namespace
}  // namespace daz
