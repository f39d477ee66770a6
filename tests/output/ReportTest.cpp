#include "output/Report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingCanvas.h"

namespace daz {
namespace {

using Kind = DrawCall::Kind;

// On a 630-unit page s = 1. The recording canvas measures the 83-character reference sentence at
// font 14 as 83 x 14 x 0.6 = 697 wide, so t = 481 / 697 = 0.6901 and a font height N is
// trunc(0.6901 N): 11 -> 7, 12 -> 8, 14 -> 9, 18 -> 12, 19 -> 13, 26 -> 17, 30 -> 20, 50 -> 34.
constexpr int kLine = 9;  // text height of a block row at s = 1

// A casement rated 12.34 with round numbers: frame 1.4 x 0.3 = 0.420, glass 1.2 x 0.7 = 0.840,
// edge 0.05 x 2.5 = 0.125, U = 1.385.
class ReportTest : public ::testing::Test {
  protected:
    ReportTest() {
        state.type = ProductType::Casement;
        state.geometry.productType = "Casement";
        state.geometry.meanUf = 1.4;
        state.geometry.frameFraction = 0.3;
        state.geometry.glassFraction = 0.7;
        state.geometry.edgeDensity = 2.5;
        for (FrameRecord& r : state.records)
            r.psi = 0.05;
        state.records[0].uf = 1.2;
        state.records[1].uf = 1.3;
        state.records[2].uf = 1.55;
        for (size_t i = 0; i < 3; ++i)
            state.records[i].areaMm2 = 1e5;
        state.glassUgText = "1.2";
        state.glassGText = "0.5";
        state.storedRating = 12.34;
        state.performanceDetermined = true;
        state.method = UMethod::BR443;
        state.panelChoiceShown = false;

        request.systemCaption = "Alpha 70,Alpha Profiles";
        request.sectionTexts = {"Outer A", "Vent B", "Transom C"};
        request.glassSupplier = "Glass Co";
        request.glassSpecification = "4-16-4 Argon";
        request.spacerCaption = "Thermobar,Edgetech,TB";
        request.frameSupplier = "Profile Maker Ltd";
        request.manufacturer = "Windows R Us";
        request.schemeSystemCode = "SYS-1";
        request.schemeLabelNumber = "123";
        request.datasetBuild = "77";
    }

    // A half-glazed or full-panel single door with a panel term of 1.0 x 0.2 + 0.1 x 0.5 = 0.250.
    void MakeDoor(Infill infill) {
        state.type = ProductType::HingeDoorSingle;
        state.geometry.productType = "Hinge Door Single";
        state.doorsetRating = true;
        state.solarGain = 0;
        state.panelChoiceShown = true;
        state.infill = infill;
        state.geometry.panelU = 1.0;
        state.geometry.panelAreaFraction = 0.2;
        state.geometry.panelPsi = 0.1;
        state.geometry.panelEdgeDensity = 0.5;
        state.geometry.panelDescription = "44mm";
    }

    RecordingCanvas& Draw(int width = 630, int height = 891) {
        canvas = RecordingCanvas(width, height);
        DrawReportPage(canvas, request, width, height);
        return canvas;
    }

    // The one text call drawing `text`; fails the test when there is not exactly one.
    const DrawCall& Text(std::string_view text) {
        const auto found = canvas.TextsEqual(text);
        EXPECT_EQ(found.size(), 1u) << text;
        static const DrawCall none{};
        return found.empty() ? none : *found[0];
    }
    bool Has(std::string_view text) const { return !canvas.TextsEqual(text).empty(); }

    CalcState state;
    ReportRequest request{state};
    RecordingCanvas canvas;
};

// --- DrawReportBlock ---

TEST(ReportBlock, SplitsRowsIntoColumnsAtFirstColonAndEquals) {
    const struct {
        std::string row, col1, col2, col3;
    } cases[] = {
        {"Supplier:Glass Co", "Supplier:", "Glass Co", ""},
        {"Heat Transfer:Uf 1.400 x (30.0% Frame)=0.420 W/m²K",
         "Heat Transfer:", "Uf 1.400 x (30.0% Frame)", "0.420 W/m²K"},
        {"no colon at all", "no colon at all", "", ""},
        {" - 68.5 x (U + (0.0165 xAL))=-12.3 kWh", " - 68.5 x (U + (0.0165 xAL))", "", "-12.3 kWh"},
        {":Psi 0.100 =0.250", "", "Psi 0.100 ", "0.250"},  // a lone ":" column is dropped
        {"a=b:c=d", "a", "c=d", "b:"},                     // "=" in col1 wins; col2 keeps its own
        {"Time: 10:30", "Time:", " 10:30", ""},
        {"Spacer Bar:", "Spacer Bar:", "", ""},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        DrawReportBlock(canvas, {"H", c.row}, 1, 1, 100, false);
        std::string col1, col2, col3;
        for (const DrawCall* call : canvas.OfKind(Kind::Text)) {
            if (call->points[0].x == 140)
                col1 = call->text;
            if (call->points[0].x == 260)
                col2 = call->text;
            if (call->points[0].x == 485)
                col3 = call->text;
        }
        EXPECT_EQ(col1, c.col1) << c.row;
        EXPECT_EQ(col2, c.col2) << c.row;
        EXPECT_EQ(col3, c.col3) << c.row;
    }
}

TEST(ReportBlock, LongColumnsAreCutTo100Characters) {
    RecordingCanvas canvas;
    const std::string long2(150, 'x');
    const std::string long3(150, 'y');
    DrawReportBlock(canvas, {"H", "a:" + long2, "b=" + long3}, 1, 1, 0, false);
    EXPECT_EQ(canvas.TextsEqual(std::string(100, 'x')).size(), 1u);
    EXPECT_EQ(canvas.TextsEqual(std::string(100, 'y')).size(), 1u);
}

TEST(ReportBlock, HeadingLinesBoxAndHeightAtUnitScale) {
    RecordingCanvas canvas;
    canvas.SetPen({kBlack, 1});
    const int height =
        DrawReportBlock(canvas, {"Thermal#Transmittance:", "a:b=c", "d"}, 1, 1, 370, true);
    EXPECT_EQ(height, 42);  // three rows of 14, the heading row included

    const auto boxes = canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    // Bottom: 370 + (3 - 0.5) x 14 = 405.
    EXPECT_EQ(boxes[0]->points, (std::vector<PointI>{{16, 366}, {600, 405}}));

    const auto& first = *canvas.TextsEqual("Thermal")[0];
    const auto& second = *canvas.TextsEqual("Transmittance:")[0];
    EXPECT_EQ(first.points[0], (PointI{20, 370}));
    EXPECT_EQ(second.points[0], (PointI{20, 388}));  // one heading line (18) lower
    EXPECT_TRUE(first.font.bold);
    EXPECT_EQ(first.font.height, 18);

    // The first content row shares the heading's line; the result column is bold here.
    const auto& a = *canvas.TextsEqual("a:")[0];
    const auto& c = *canvas.TextsEqual("c")[0];
    EXPECT_EQ(a.points[0], (PointI{140, 370}));
    EXPECT_FALSE(a.font.bold);
    EXPECT_EQ(c.points[0], (PointI{485, 370}));
    EXPECT_TRUE(c.font.bold);
    EXPECT_EQ(canvas.TextsEqual("d")[0]->points[0], (PointI{140, 384}));
}

TEST(ReportBlock, TruncatesTowardZeroAtANonIntegerScale) {
    RecordingCanvas canvas;
    const double s = 1000.0 / 630;  // 1.5873
    const int height = DrawReportBlock(canvas, {"H", "a:b=c", "d"}, 1, s, 370, false);
    // Font 14 x 1.5873 = 22.2 -> 22; height 3 x 22 / 1.5873 = 41.58 -> 41.
    EXPECT_EQ(height, 41);
    const auto boxes = canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    // 16 s = 25.4, 366 s = 580.95, 600 s = 952.4, 370 s + 2.5 x 22 = 642.3.
    EXPECT_EQ(boxes[0]->points, (std::vector<PointI>{{25, 580}, {952, 642}}));
    // Columns at 140 s = 222.2, 260 s = 412.7, 485 s = 769.8; row 2 at 587.3 + 22 = 609.3.
    EXPECT_EQ(canvas.TextsEqual("a:")[0]->points[0], (PointI{222, 587}));
    EXPECT_EQ(canvas.TextsEqual("b")[0]->points[0], (PointI{412, 587}));
    EXPECT_EQ(canvas.TextsEqual("c")[0]->points[0], (PointI{769, 587}));
    EXPECT_EQ(canvas.TextsEqual("d")[0]->points[0], (PointI{222, 609}));
    EXPECT_EQ(canvas.TextsEqual("a:")[0]->font.height, 22);
}

// --- DrawReportPage ---

TEST_F(ReportTest, TitleFooterAndFontFactorOnTheScreenPage) {
    Draw();
    const auto& title1 = Text("DAZ: Window ");
    EXPECT_EQ(title1.points[0], (PointI{20, 20}));
    EXPECT_EQ(title1.font.height, 17);
    EXPECT_TRUE(title1.font.bold);
    EXPECT_EQ(title1.font.colour, kWhite);
    // After title1 measured in the regular 17 font: 12 x 17 x 0.6 = 122.
    const auto& title2 = Text("Energy Performance Certificate");
    EXPECT_EQ(title2.points[0], (PointI{142, 20}));
    EXPECT_FALSE(title2.font.bold);
    const auto& subtitle =
        Text("DAZ Window Energy Rating - In accordance with Approved Document L");
    EXPECT_EQ(subtitle.points[0], (PointI{20, 37}));
    EXPECT_EQ(subtitle.font.height, 13);

    const auto& footer3 = Text(
        "Calculation of thermal transmittance. Part 2. Numerical method for frames     "
        "Version:20240202 (Build 77)");
    // At the designed font 8 the 105 characters of the third line are 504 wide, past the 470
    // units from 140 to 610: the footer shrinks to 7 (441 wide) and stays clipped to its box.
    EXPECT_EQ(footer3.font.height, 7);
    EXPECT_EQ(footer3.points[0], (PointI{140, 891 - 55 + 14}));
    EXPECT_EQ(footer3.kind, Kind::TextClipped);
    EXPECT_EQ(footer3.clip, (RectI{15, 831, 615, 876}));
    EXPECT_FALSE(footer3.brush.solid);  // a solid one would blank the box over the other lines

    const auto rects = canvas.OfKind(Kind::Rectangle);
    ASSERT_GE(rects.size(), 3u);
    EXPECT_EQ(rects[0]->points, (std::vector<PointI>{{0, 0}, {630, 891}}));
    EXPECT_EQ(rects[1]->points, (std::vector<PointI>{{15, 15}, {615, 70}}));
    EXPECT_EQ(rects[1]->brush, (Brush{kBlack, true}));
    EXPECT_EQ(rects[2]->points, (std::vector<PointI>{{15, 831}, {615, 876}}));
}

TEST_F(ReportTest, PrintedPageTruncatesEveryProductTowardZero) {
    Draw(1000, 1414);
    const auto rects = canvas.OfKind(Kind::Rectangle);
    ASSERT_GE(rects.size(), 3u);
    // s = 1.5873: 15 s = 23.8, 70 s = 111.1, 615 s = 976.2; 1414 - 60 s = 1318.8,
    // 1414 - 15 s = 1390.2.
    EXPECT_EQ(rects[1]->points, (std::vector<PointI>{{23, 23}, {976, 111}}));
    EXPECT_EQ(rects[2]->points, (std::vector<PointI>{{23, 1318}, {976, 1390}}));
    // Reference width at font trunc(22.2) = 22: 83 x 22 x 0.6 = 1095, t = 1000 x 481 / (1095 x 630)
    // = 0.6973; title font 26 x 1.5873 x 0.6973 = 28.8 -> 28.
    EXPECT_EQ(Text("DAZ: Window ").font.height, 28);
    // The logo spans 30..130 units across and ends 15 units above the lower edge.
    const auto logo = canvas.OfKind(Kind::Picture);
    ASSERT_EQ(logo.size(), 1u);
    EXPECT_EQ(logo[0]->picture, Picture::ReportLogo);
    EXPECT_EQ(logo[0]->clip, (RectI{47, 1255, 206, 1390}));
}

TEST_F(ReportTest, WindowGetsGlazingAndSpacerBlocksAndNoPanel) {
    request.glassSupplier = "Crystal Units";
    Draw();
    // Blocks follow each other by their row count: 370 + 3 rows, + 5, + 7, + 5, + 4.
    EXPECT_EQ(Text("Thermal").points[0].y, 370 + 3 * kLine);
    EXPECT_EQ(Text("Frame:").points[0].y, 370 + 8 * kLine);
    EXPECT_EQ(Text("Glazing:").points[0].y, 370 + 15 * kLine);
    EXPECT_EQ(Text("Spacer:").points[0].y, 370 + 20 * kLine);
    EXPECT_EQ(Text("U Value:").points[0].y, 370 + 24 * kLine);
    EXPECT_FALSE(Has("Panel:"));

    EXPECT_TRUE(Has("0.420+0.840+0.125"));
    EXPECT_TRUE(Has("1.385 W/m²K"));
    EXPECT_TRUE(Has("Outer Frame:"));
    EXPECT_TRUE(Has("Outer A  (1.200)"));
    EXPECT_TRUE(Has("Transom C  (1.550)"));
    EXPECT_TRUE(Has("Alpha 70"));
    EXPECT_TRUE(Has("Uf 1.400 W/m²K  x (30.0% Frame)"));
    EXPECT_TRUE(Has("Crystal Units - CUIN Suspended Film Technology"));
    EXPECT_TRUE(Has("1.20 W/m²K, 0.50"));
    EXPECT_TRUE(Has("CP 1.20 W/m²K x (70.0% Glass)"));
    EXPECT_TRUE(Has("Edgetech"));
    EXPECT_TRUE(Has("Thermobar"));
    EXPECT_TRUE(Has("Psi 0.050 W/mK x (2.500m/m²)"));
    EXPECT_TRUE(Has("Calculation to BR443/GGF2.3 1.23mx1.48m"));
    EXPECT_TRUE(Has("1.4 W/m²K"));  // the U value row shows one decimal from 1 up

    // The energy rating row: formula left, the value in bold in the result column.
    const auto& value = Text("12.3 kWh/m²/Year");
    EXPECT_EQ(value.points[0], (PointI{485, 370 + kLine}));
    EXPECT_TRUE(value.font.bold);
    EXPECT_TRUE(Has("196.74((1-f)xgglass) - 68.5 x (U + (0.0165 xAL))"));
    // Outlined energy block, invisible outlines for the breakdown, outlined U value block.
    const auto rects = canvas.OfKind(Kind::Rectangle);
    ASSERT_GE(rects.size(), 10u);
    EXPECT_EQ(rects[3]->pen.colour, kBlack);
    EXPECT_EQ(rects[4]->pen.colour, kWhite);
    EXPECT_EQ(rects[8]->pen.colour, kBlack);
}

TEST_F(ReportTest, DoorInfillDecidesSumRowAndBlocks) {
    const struct {
        Infill infill;
        std::string sum;
        bool glazing, panel;
    } cases[] = {
        {Infill::Glazed, "0.420+0.840+0.125", true, false},
        {Infill::HalfGlazed, "0.420+0.840+0.125+0.250", true, true},
        {Infill::FullPanel, "0.420+0.250", false, true},
    };
    for (const auto& c : cases) {
        MakeDoor(c.infill);
        Draw();
        SCOPED_TRACE(static_cast<int>(c.infill));
        EXPECT_TRUE(Has(c.sum));
        EXPECT_TRUE(Has("1.635 W/m²K"));  // 1.385 + the panel term
        EXPECT_EQ(Has("Glazing:"), c.glazing);
        EXPECT_EQ(Has("Spacer:"), c.glazing);
        EXPECT_EQ(Has("Panel:"), c.panel);
        EXPECT_TRUE(Has("Doorset U Value:"));
        EXPECT_TRUE(Has("DSER:"));
    }
    // The panel rows of the full-panel door.
    EXPECT_TRUE(Has("Tarvo 44mm"));
    EXPECT_TRUE(Has("Up 1.000 W/m²K x (20.0% Panel) +"));
    EXPECT_TRUE(Has("Psi 0.100 W/mK x (0.500m/m²) "));
    EXPECT_TRUE(Has("0.250 W/m²K"));
    // Without a solar term the energy formula starts at the minus sign.
    EXPECT_TRUE(Has(" - 68.5 x (U + (0.0165 xAL))"));
    EXPECT_TRUE(Has("Threshold:"));
}

// A section list whose frame record has no Uf, or covers no frame area in the product's layout
// (the third list of a single door), shows a dash beside its caption, never a zero.
TEST_F(ReportTest, SectionWithoutUfOfItsOwnShowsADash) {
    const struct {
        const char* name;
        double uf, areaMm2;
        const char* shown;
    } cases[] = {
        {"Uf and area", 1.55, 1e5, "Transom C  (1.550)"},
        {"no area in the layout", 1.55, 0, "Transom C  (\u2014)"},
        {"no Uf", 0, 1e5, "Transom C  (\u2014)"},
        {"neither", 0, 0, "Transom C  (\u2014)"},
    };
    MakeDoor(Infill::Glazed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.records[2].uf = c.uf;
        state.records[2].areaMm2 = c.areaMm2;
        Draw();
        EXPECT_TRUE(Has(c.shown));
        EXPECT_FALSE(Has("Transom C  (0.000)"));
        EXPECT_TRUE(Has("Outer A  (1.200)"));
    }
}

TEST_F(ReportTest, UValueRowByProductTypeAndMethod) {
    const struct {
        ProductType type;
        const char* name;
        UMethod method;
        const char* row;  // "" for the empty row
    } cases[] = {
        {ProductType::Casement, "Casement", UMethod::BR443,
         "Calculation to BR443/GGF2.3 1.23mx1.48m"},
        {ProductType::VerticalSlider, "Vertical Slider", UMethod::EN14351,
         "Calculation to BS EN 14351-1 1.23mx1.48m"},
        {ProductType::TiltTurn, "Tilt Turn", UMethod::DocL,
         "Calculation to Document L 2021 1.23m(±25%)x1.48m(-25%)"},
        {ProductType::HingeDoorSingle, "Hinge Door Single", UMethod::DocL,
         "Calculation to Document L 2021 1.23m(±25%)x2.18m(±25%)"},
        {ProductType::HingeDoorDouble, "Hinge Door Double", UMethod::BR443,
         "Calculation to BR443/GGF2.3 2.00mx2.18m"},
        {ProductType::BiFold, "BiFold", UMethod::BR443, "Calculation to BR443/GGF2.3 2.50mx2.18m"},
        {ProductType::BiFold, "BiFold", UMethod::DocL,
         "Calculation to Document L 2021 2.00m(±25%)x2.18m(±25%)"},
        {ProductType::Patio, "Patio", UMethod::EN14351, ""},
    };
    for (const auto& c : cases) {
        state.type = c.type;
        state.geometry.productType = c.name;
        state.method = c.method;
        request.uValueReport = true;  // no chart after the U value block
        Draw();
        SCOPED_TRACE(c.name);
        int calculationRows = 0;
        for (const DrawCall* t : canvas.OfKind(Kind::Text))
            calculationRows += t->text.rfind("Calculation to", 0) == 0 ? 1 : 0;
        EXPECT_EQ(calculationRows, *c.row ? 1 : 0);
        if (*c.row) {
            EXPECT_TRUE(Has(c.row));
        }
        // The empty row still takes a line: the outlined box spans three rows.
        const auto rects = canvas.OfKind(Kind::Rectangle);
        const DrawCall* box = rects.back();
        EXPECT_EQ(box->points[1].y - box->points[0].y, 4 + 2 * kLine + kLine / 2);
    }
}

TEST_F(ReportTest, UnknownProductTypeHasNoMethodRow) {
    state.type = ProductType::Other;
    state.geometry.productType = "Sun Room";
    request.uValueReport = true;
    Draw();
    const DrawCall* box = canvas.OfKind(Kind::Rectangle).back();
    EXPECT_EQ(box->points[1].y - box->points[0].y, 4 + kLine + kLine / 2);  // two rows
}

// Without a rating the energy block says "Not available" and why, in place of every figure.
TEST_F(ReportTest, NoRatingShowsNotAvailableAndWhy) {
    const struct {
        double rating;
        bool determined;
        const char* why;
    } cases[] = {
        {kNotAvailable, true, ""}, {12.34, false, ""}, {12.34, true, "the glass has no g value"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating);
        state.storedRating = c.rating;
        state.performanceDetermined = c.determined;
        request.notRatedBecause = c.why;
        Draw();
        EXPECT_TRUE(Has("Not available"));
        EXPECT_TRUE(Has("Not rated because:"));
        EXPECT_TRUE(*c.why == '\0' || Has(c.why)) << c.why;
        EXPECT_FALSE(Has(" kWh/m²/Year"));
        EXPECT_FALSE(Has("Thermal"));
        EXPECT_FALSE(Has("U Value:"));
        EXPECT_TRUE(Has("A"));  // the chart is still drawn

        // The certificate of a product without a rating shows no U value either.
        request.uValueReport = true;
        Draw();
        request.uValueReport = false;
        EXPECT_TRUE(Has("Certificate"));
        EXPECT_TRUE(Has("U Value: Not available"));
        for (const DrawCall& call : canvas.Calls())
            EXPECT_EQ(call.text.find("W/m²K"), std::string::npos) << call.text;
    }
}

TEST_F(ReportTest, UValueCertificateShowsTheMethodsValueCentred) {
    request.uValueReport = true;
    state.method = UMethod::BR443;
    Draw();
    EXPECT_TRUE(Has("U Value: "));
    EXPECT_TRUE(Has("Certificate"));
    EXPECT_TRUE(Has("Window U Value - In accordance with Approved Document L"));
    EXPECT_FALSE(Has("A"));  // no band chart
    // Font 30 -> 20: "U Value" is 7 x 20 x 0.6 = 84 wide, left 200 - 42.
    const auto& caption = Text("U Value");
    EXPECT_EQ(caption.points[0], (PointI{158, 170}));
    EXPECT_TRUE(caption.font.bold);
    // Font 50 -> 34: "1.4 W/m²K" is 9 characters, 183 wide, left 200 - 91.
    const auto big = canvas.TextsEqual("1.4 W/m²K");
    ASSERT_EQ(big.size(), 2u);  // the U value block's row comes first
    EXPECT_EQ(big[1]->points[0], (PointI{109, 200}));
    EXPECT_EQ(big[1]->font.height, 34);

    state.performanceDetermined = false;
    Draw();
    EXPECT_FALSE(Has("U Value"));
}

TEST_F(ReportTest, SpacerCaptionWithoutCommasGivesEmptyRows) {
    request.spacerCaption = "Warm edge";
    Draw();
    EXPECT_FALSE(Has("Warm edge"));
    // Both rows keep their captions and their lines.
    EXPECT_EQ(Text("Spacer Bar:").points[0].y, 370 + 20 * kLine + kLine);

    request.spacerEditShown = true;
    Draw();
    EXPECT_TRUE(Has("CUIN Thermoseal+Rolltech"));
    EXPECT_TRUE(Has("Thermobar+Ferrotech"));
}

// --- Notes column ---

std::vector<std::string> Lines(const std::string& prefix, int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

TEST_F(ReportTest, NoteGroupsStopAtTenEntriesExceptTheDate) {
    request.notes[0].lines = Lines("c", 6);
    request.notes[1].lines = Lines("p", 5);
    request.notes[2].lines = Lines("d", 6);
    Draw();
    for (const char* shown : {"c1", "c5", "p1", "p3", "d1", "d5"})
        EXPECT_TRUE(Has(shown)) << shown;
    for (const char* dropped : {"c6", "p4", "p5", "d6"})
        EXPECT_FALSE(Has(dropped)) << dropped;
    // The scheme details would follow the date group, past the first block's top: left out.
    EXPECT_FALSE(Has("SEL 123"));
}

TEST_F(ReportTest, NoteHeadingsRulesAndSpacing) {
    request.notes[0].lines = {};  // a ticked group with an empty memo
    request.notes[1].ticked = false;
    request.notes[2].ticked = false;
    Draw();
    // f: -66 -> -42 (Company); -18 + 18 = 0 (BFRC System after a heading without lines);
    // 16 (code); 40 (heading); 56 (name); 80 (heading); 96 (SEL).
    const auto& company = Text("Company");
    EXPECT_EQ(company.points[0], (PointI{400, 80}));
    EXPECT_EQ(company.font.height, 7);
    EXPECT_TRUE(company.font.bold);
    EXPECT_EQ(Text("BFRC System").points[0], (PointI{400, 122}));
    const auto& code = Text("SYS-1");
    EXPECT_EQ(code.points[0], (PointI{420, 138}));
    EXPECT_EQ(code.font.height, 12);
    EXPECT_EQ(Text("BFRC Manufacturer").points[0].y, 162);
    EXPECT_EQ(Text("Windows R Us").points[0].y, 178);
    EXPECT_EQ(Text("BFRC Simplified Energy Licence").points[0].y, 202);
    EXPECT_EQ(Text("SEL 123").points[0], (PointI{420, 218}));

    std::vector<PointI> rules;
    for (const DrawCall* line : canvas.OfKind(Kind::Line))
        rules.push_back(line->points[0]);
    EXPECT_EQ(rules,
              (std::vector<PointI>{{400, 78}, {400, 120}, {400, 160}, {400, 200}, {400, 242}}));
    EXPECT_EQ(canvas.OfKind(Kind::Line).back()->points[1], (PointI{600, 242}));
}

TEST_F(ReportTest, NotesStayInTheirColumnAboveTheFirstBlock) {
    // Five company, three project and five date lines run the column far below y = 366, where
    // the energy rating block starts; a 52-character line runs past the page's right edge.
    request.notes[0].lines = Lines("company line ", 4);
    request.notes[0].lines.push_back(std::string(52, 'W'));
    request.notes[1].lines = Lines("p", 3);
    request.notes[2].lines = Lines("d", 5);
    Draw();
    const RectI column{400, 70, 615, 366};
    const auto energyBlock = canvas.OfKind(Kind::Rectangle)[3];
    ASSERT_EQ(energyBlock->points[0].y, 366);
    int notes = 0;
    for (const DrawCall& call : canvas.Calls()) {
        if (call.kind == Kind::Text && call.points[0].x >= 400 && call.points[0].y < 366)
            ADD_FAILURE() << "unclipped note " << call.text;
        if (call.kind != Kind::TextClipped || call.clip.left != 400)
            continue;
        ++notes;
        EXPECT_EQ(call.clip, column) << call.text;
        EXPECT_FALSE(call.brush.solid) << call.text;  // a solid one would blank the column
        EXPECT_LE(call.points[0].y + call.font.height, 366) << call.text;  // whole lines only
    }
    EXPECT_GT(notes, 10);
    EXPECT_TRUE(Has(std::string(52, 'W')));
    EXPECT_TRUE(Has("d5"));
    EXPECT_FALSE(Has("SEL 123"));  // below the block's top: left out
    for (const DrawCall* rule : canvas.OfKind(Kind::Line))
        EXPECT_LT(rule->points[0].y, 366);
    // The rating itself is still drawn in its block.
    EXPECT_TRUE(Has("12.3 kWh/m²/Year"));
}

TEST_F(ReportTest, MemoLineWithHashesIsAHeadingAndNoNumberGivesAnEmptyEntry) {
    request.notes[0].lines = {"Tel ## 0123"};
    request.schemeLabelNumber = "";
    Draw();
    EXPECT_TRUE(Has("l ## 0123"));  // first two characters dropped
    EXPECT_EQ(Text("l ## 0123").font.height, 7);
    EXPECT_FALSE(Has("SEL "));
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

TEST_F(ReportTest, NotesStayBlackArialWhateverTheChartLeftBehind) {
    // A G rating leaves the chart's white marker font on the canvas; the notes must not take it,
    // nor the white pen of the invisible blocks for their rules.
    state.storedRating = -80;
    request.uValueReport = false;
    Draw();
    for (const char* text : {"Company", "BFRC System", "SYS-1"}) {
        const auto& call = Text(text);
        EXPECT_EQ(call.font.colour, kBlack) << text;
        EXPECT_EQ(call.font.family, "Arial") << text;
    }
    EXPECT_EQ(canvas.OfKind(Kind::Line).back()->pen.colour, kBlack);
}

}  // namespace
}  // namespace daz
