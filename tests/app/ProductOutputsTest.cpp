// What the documents receive from the main form: every document writes a product's figures the
// same way (the screen's result, the rating label, the report and the stationery label), and a
// door is named a doorset on each of them.
#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SampleFormTest.h"
#include "app/ProductChoice.h"
#include "calc/Rating.h"
#include "output/FigureTexts.h"
#include "support/RecordingCanvas.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

class ProductOutputsTest : public SampleFormTest {
  protected:
    void SetUp() override {
        CopySample();
        StartForm();
    }

    void Choose(const char* type, const char* system, std::optional<Infill> infill = {}) {
        ProductChoice choice;
        choice.type = type;
        choice.system = system;
        choice.infill = infill;
        ASSERT_FALSE(ApplyProductChoice(*form, choice).has_value()) << type;
    }

    // Every text drawn on the canvas.
    static std::vector<std::string> Texts(const RecordingCanvas& canvas) {
        std::vector<std::string> texts;
        for (const DrawCall& call : canvas.Calls()) {
            if (call.kind == DrawCall::Kind::Text || call.kind == DrawCall::Kind::TextClipped)
                texts.push_back(call.text);
        }
        return texts;
    }
    // The white texts: a band chart's marker, the stationery's band.
    static std::vector<std::string> WhiteTexts(const RecordingCanvas& canvas) {
        std::vector<std::string> texts;
        for (const DrawCall& call : canvas.Calls()) {
            if ((call.kind == DrawCall::Kind::Text || call.kind == DrawCall::Kind::TextClipped) &&
                call.font.colour == kWhite)
                texts.push_back(call.text);
        }
        return texts;
    }

    RecordingCanvas Label() {
        RecordingCanvas canvas(381, 566);
        DrawRatingLabel(canvas, RatingLabelInputs(*form),
                        RatingLabelContextOf(*form, form->settings()));
        return canvas;
    }
    RecordingCanvas Report() {
        RecordingCanvas canvas(630, 891);
        DrawReportPage(canvas,
                       ReportRequestOf(*form, form->settings(), form->reportNotes(),
                                       ProductCompliance(ComplianceInputsOf(*form)), false),
                       630, 891);
        return canvas;
    }
    RecordingCanvas Stationery() {
        RecordingCanvas canvas(1480, 2100);
        EXPECT_TRUE(
            DrawStationeryLabel(canvas, PrintedLabelOf(*form, form->settings()), {}, 1480, 2100));
        return canvas;
    }
    RecordingCanvas Scheme() {
        // Drawn for band A whatever the product's band, to read its texts.
        RecordingCanvas canvas(676, 949);
        EXPECT_TRUE(DrawSchemeLabel(canvas, 5, 1, SchemeLabelTextsOf(*form, form->settings())));
        return canvas;
    }
};

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Products whose figures sit on rounding edges, rated as the window rates them: U is the
// centre-pane U (no frame, no edge), the rating (1 - 0) g 196.74 s - 68.5 U. Several of these
// land a hair below the half in binary (21.64999..., -13.149999..., 0.225 x 0.9), which a cut or
// a single-precision copy would write one digit lower; each must read the same, rounded half away
// from zero, on the screen, the rating label, the report and the stationery label.
TEST_F(ProductOutputsTest, EveryDocumentWritesTheSameFigures) {
    const struct {
        const char* type;
        const char* system;
        const char* u;
        const char* g;
        const char* rating;  // unsigned
        const char* uText;
        const char* gText;  // the window's g, 0.9 g
    } cases[] = {
        {"Casement", "Ventra 70", "1.12", "0.5", "21.7", "1.1", "0.45"},     // 21.65
        {"Casement", "Ventra 70", "0.91", "0.25", "-13.2", "0.91", "0.23"},  // -13.15, 0.225
        {"Casement", "Ventra 70", "1.72", "0.5", "-19.5", "1.7", "0.45"},    // -19.45
        {"Casement", "Ventra 70", "1.45", "0.75", "48.2", "1.5", "0.68"},    // U 1.45, g 0.675
        {"Hinge Door Double", "Ventra Door", "1.32", "0.5", "8.0", "1.3", "0.45"},   // 7.95
        {"Hinge Door Single", "Ventra Door", "1.3", "0.5", "-89.1", "1.3", "0.45"},  // -89.05
        {"Hinge Door Single", "Ventra Door", "1.1", "0.5", "-75.4", "1.1", "0.45"},  // -75.35
        {"Hinge Door Single", "Ventra Door", "0.995", "0.5", "-68.2", "1.00", "0.45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " U " + c.u + " g " + c.g);
        Choose(c.type, c.system,
               std::string_view(c.type) == "Hinge Door Single" ? std::optional(Infill::Glazed)
                                                               : std::nullopt);
        CalcState& s = form->calcForTesting().State();
        s.geometry.frameFraction = 0;
        s.geometry.glassFraction = 1;
        s.geometry.edgeDensity = 0;
        s.geometry.panelAreaFraction = 0;
        s.geometry.panelEdgeDensity = 0;
        for (FrameRecord& r : s.records)
            r.lengthMm = 0;
        s.method = UMethod::BR443;
        s.glassUgText = s.uBr443Text = c.u;
        s.glassGText = c.g;
        s.airLeakageText = s.frameFractionText = s.gasketWidthText = "0";
        s.performanceDetermined = true;
        ASSERT_TRUE(form->calcForTesting().Rate());

        const std::string rating = c.rating;
        const std::string signedRating = s.storedRating > 0 ? "+" + rating : rating;
        const std::string band(RatingBandText(s.storedRating, s.solarGain));
        const std::string kind = s.doorsetRating ? "DSER" : "DAZ";

        EXPECT_EQ(ProductResultText(*form), kind + " " + rating + "  band " + band + "\nU " +
                                                c.uText + " W/m\u00b2K (BR443)");

        const auto label = Label();
        const auto labelTexts = Texts(label);
        EXPECT_TRUE(Contains(labelTexts, signedRating));
        EXPECT_TRUE(Contains(labelTexts, c.uText));
        EXPECT_TRUE(Contains(labelTexts, c.gText));
        EXPECT_EQ(WhiteTexts(label), std::vector<std::string>{band});

        const auto report = Report();
        const auto reportTexts = Texts(report);
        EXPECT_TRUE(Contains(reportTexts, rating + " kWh/m\u00b2/Year"));
        EXPECT_TRUE(Contains(reportTexts, std::string(c.uText) + " W/m\u00b2K"));
        // White on black: the title bar and footer, then the chart's marker.
        ASSERT_FALSE(WhiteTexts(report).empty());
        EXPECT_EQ(WhiteTexts(report).back(), band);

        const auto stationery = Stationery();
        const auto stationeryTexts = Texts(stationery);
        EXPECT_TRUE(Contains(stationeryTexts, signedRating));
        EXPECT_TRUE(Contains(stationeryTexts, std::string(c.uText) + " W/m\u00b2K"));
        EXPECT_TRUE(Contains(stationeryTexts, c.gText));
        EXPECT_EQ(WhiteTexts(stationery), std::vector<std::string>{band});
    }
}

// Windows keep the window's words; every door type the program rates as a doorset names the
// doorset on the rating label and the scheme label, and a door without glass shows neither a
// glazing line nor a g, on the label, the scheme label or the stationery.
// A glass whose report carries an expiry has a "Test Report" row on the report page, said
// against the form's day; one without an expiry draws the page as before, with no such row.
TEST_F(ProductOutputsTest, TheReportPrintsAReportWithItsExpiry) {
    const std::string plain =
        "4/16/4  Kestrel E1 Argon Certified,Kestrel Glass,1.1,0.69,,20240202-0001";
    ProductChoice choice;
    choice.type = "Casement";
    choice.system = "Ventra 70";
    choice.glassLine = plain;
    ASSERT_FALSE(ApplyProductChoice(*form, choice).has_value());
    const auto before = Texts(Report());
    EXPECT_FALSE(Contains(before, "Test Report:"));
    for (const auto& [expiry, row] : {std::pair{"20261213", "20240202-0001, expires 13/12/2026"},
                                      std::pair{"20261212", "20240202-0001, expired 12/12/2026"}}) {
        choice.glassLine = plain + "[expires " + expiry + "]";
        ASSERT_FALSE(ApplyProductChoice(*form, choice).has_value());
        const auto texts = Texts(Report());
        EXPECT_TRUE(Contains(texts, "Test Report:")) << expiry;
        EXPECT_TRUE(Contains(texts, row)) << expiry;
        EXPECT_EQ(texts.size(), before.size() + 2) << expiry;  // the row's caption and text only
    }
}

TEST_F(ProductOutputsTest, DoorsAreDoorsetsOnTheirDocuments) {
    const struct {
        const char* type;
        const char* system;
        std::optional<Infill> infill;
        bool doorset;
        bool glass;
    } cases[] = {
        {"Casement", "Ventra 70", {}, false, true},
        {"Tilt Turn", "Ventra 70", {}, false, true},
        {"Vertical Slider", "Ventra Slider", {}, false, true},
        {"BiFold", "Foldline 70", {}, true, true},
        {"Patio", "Glidemaster 65", {}, true, true},
        {"Hinge Door Double", "Ventra Door", {}, true, true},
        {"Hinge Door Single", "Ventra Door", Infill::Glazed, true, true},
        {"Hinge Door Single", "Ventra Door", Infill::HalfGlazed, true, true},
        {"Hinge Door Single", "Ventra Door", Infill::FullPanel, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) +
                     (c.infill ? " " + std::string(InfillWord(*c.infill)) : ""));
        Choose(c.type, c.system, c.infill);
        const std::string product = c.doorset ? "Doorset" : "Window";
        const std::string other = c.doorset ? "Window" : "Doorset";

        const auto label = Texts(Label());
        EXPECT_TRUE(Contains(label, product + " Energy Rating"));
        EXPECT_EQ(std::count(label.begin(), label.end(), " " + product), c.glass ? 2 : 1);
        EXPECT_EQ(Contains(label, "Solar Factor g"), c.glass);
        const LabelState state = RatingLabelStateOf(RatingLabelInputs(*form));
        EXPECT_EQ(state.LabelText3.empty(), !c.glass);

        const auto scheme = Texts(Scheme());
        EXPECT_TRUE(Contains(scheme, c.doorset ? "Energy Doorset" : "Energy Window"));
        const std::string frameLine = SchemeFrameLine(SchemeLabelTextsOf(*form, form->settings()));
        EXPECT_EQ(frameLine.find('(') != std::string::npos, c.glass) << frameLine;

        const auto report = Texts(Report());
        EXPECT_TRUE(Contains(report, product + " U Value:"));
        // (The report's footer names its standard, "... of windows, doors and shutters".)
        for (const auto* texts : {&label, &scheme, &report}) {
            for (const std::string& text : *texts)
                EXPECT_EQ(text.find(other), std::string::npos) << text;
        }
        for (const auto* texts : {&label, &scheme}) {
            for (const std::string& text : *texts)
                EXPECT_EQ(text.find(c.doorset ? "window" : "doorset"), std::string::npos) << text;
        }

        ASSERT_TRUE(StationeryLabelAvailable(PrintedLabelOf(*form, form->settings())));
        const std::string gText = WindowGText(form->calc().Label()->gWindow);
        EXPECT_EQ(Contains(Texts(Stationery()), gText), c.glass) << gText;
    }
}

}  // namespace
}  // namespace daz
